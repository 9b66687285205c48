/*
 * Draws the parts of an exercise page on a headless screen and compares rows, cells, colours and
 * printer lines with what a pupil would see, then feeds results straight into the scoring. Each
 * test builds its own harness, so no screen content or score carries over. The title goes first
 * where a page is drawn whole, because text left from earlier has to be gone before the other
 * parts are added.
 */
#include <gtest/gtest.h>

#include "exercises/exercise_page.h"
#include "exercises/scoring.h"
#include "tests/exercises/fixture.h"

namespace kamix {
namespace {

using test::ExerciseHarness;

TEST(ExercisePage, TitleAndChapterLinesWithTheLogLine) {
    ExerciseHarness h;
    h.g.ui.PrinterOn = true;
    h.g.nav.Exercise.ExerciseNo = 10;
    // Leftover text in the middle of the screen, so that the blank row 12 checked below proves the
    // page was cleared.
    h.g.ui.Screen().Write(12, 1, "old", 7);
    DrawExerciseTitle(h.g.ui, h.g.records.TextBank, h.g.records.PupilName, h.g.nav.Exercise);
    DrawChapterLine(h.g.ui, h.g.records.TextBank, h.g.nav.Exercise);
    std::string title = "CALCUL" + std::string(31, ' ') + "ANNE" + std::string(34, ' ') + "CE1  ";
    EXPECT_EQ(h.Row(1), title);
    // Column 40 falls inside the pupil's name, which fills columns 38 to 41.
    EXPECT_EQ(h.platform.Attr(1, 40),
              Attribute(h.g.ui.ColourTable[Slot::kWhite], h.g.ui.ColourTable[Slot::kBlue]));
    EXPECT_EQ(h.Trimmed(2),
              "Chapitre A:  Ecriture des nombres" + std::string(37, ' ') + "Numéro 10");
    EXPECT_EQ(h.Cells(2, 71, 10), "Numéro 10 ");  // ends in column 79
    EXPECT_EQ(h.Trimmed(12), "");
    EXPECT_EQ(h.platform.printer.lines,
              std::vector<std::string>{Cp437("Exercice CALCUL Chapitre A Numéro 10")});
    EXPECT_FALSE(h.g.ui.Screen().CaretVisible());
}

TEST(ExercisePage, NoLogLineWhileThePupilIsIdle) {
    ExerciseHarness h;
    h.g.ui.PrinterOn = true;
    h.g.ui.IdleFlag = true;
    DrawChapterLine(h.g.ui, h.g.records.TextBank, h.g.nav.Exercise);
    EXPECT_TRUE(h.platform.printer.lines.empty());
    // One digit less moves the start from column 71 to 72, as the number is aligned on its right
    // end.
    EXPECT_EQ(h.Cells(2, 72, 9), "Numéro 1 ");
}

TEST(ExercisePage, TheInstructionBoxFramesItsLines) {
    ExerciseHarness h;
    h.Load({"#1", "T1", "Lis bien @tout@.", "Puis réponds.", "$E", "1. oui", "$R", "0", "1"});
    DrawInstructionBox(h.g.ui, h.g.records.Exercise);
    EXPECT_EQ(h.Cells(4, 1, 4), " ┌──");
    EXPECT_EQ(h.Cells(4, 77, 4), "──┐ ");
    EXPECT_EQ(h.Cells(5, 2, 20), "│  Lis bien tout.   ");
    // The @ marks take up no cells: "tout" starts at column 14, straight after "Lis bien ", and is
    // set off by its colour.
    EXPECT_EQ(h.platform.Attr(5, 14),
              Attribute(h.g.ui.ColourTable[Slot::kWhite], h.g.ui.ColourTable[Slot::kCyan]));
    EXPECT_EQ(h.Cells(6, 2, 16), "│  Puis réponds.");
    EXPECT_EQ(h.Cells(7, 2, 3), "└──");
    EXPECT_EQ(h.Cells(6, 79, 1), "│");

    // With no instruction lines the bottom border moves up to row 5, right under the top one.
    h.g.records.Exercise.InstructionCount = 0;
    DrawExerciseTitle(h.g.ui, h.g.records.TextBank, h.g.records.PupilName, h.g.nav.Exercise);
    DrawInstructionBox(h.g.ui, h.g.records.Exercise);
    EXPECT_EQ(h.Cells(4, 2, 2), "┌─");
    EXPECT_EQ(h.Cells(5, 2, 2), "└─");
}

TEST(ScoreExercise, CountsPassesAndAttemptsOfTheChapterInTheRunColumn) {
    ExerciseHarness h;
    h.g.nav.Exercise.Subject = 2;
    h.g.nav.Exercise.Chapter = 4;
    h.g.records.Results.RunColumn = 3;
    // Ten rows per subject: (2 - 1) * 10 + 4 = 14.
    const int row = 14;
    std::vector<int> scores;
    for (bool right : {true, false, true}) {
        ScoreExercise(h.g.records.Results, h.g.nav.Exercise.Subject, h.g.nav.Exercise.Chapter,
                      right);
        scores.push_back(h.g.records.Results.Scores[row][3]);
    }
    // Passes times ten over attempts, rounded down: 10/1 = 10, 10/2 = 5, 20/3 = 6.
    EXPECT_EQ(scores, (std::vector<int>{10, 5, 6}));
    EXPECT_EQ(h.g.records.Results.Attempts[row][3], 3);
    // Passes are kept per chapter row, without a run column.
    EXPECT_EQ(h.g.records.Results.PassCount[row], 2);

    h.g.nav.Exercise.Chapter = 5;
    ScoreExercise(h.g.records.Results, h.g.nav.Exercise.Subject, h.g.nav.Exercise.Chapter, false);
    EXPECT_EQ(h.g.records.Results.Scores[15][3], 0);
    EXPECT_EQ(h.g.records.Results.Attempts[15][3], 1);
    EXPECT_EQ(h.g.records.Results.Attempts[row][2] + h.g.records.Results.Scores[row][4],
              0);  // other runs untouched
}

}  // namespace
}  // namespace kamix
