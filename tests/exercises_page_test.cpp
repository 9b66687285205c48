/*
 * Calls the page-drawing and scoring functions directly, without any scripted keys, and compares
 * the resulting cells, colours, printer lines and tables. The drawing tests rely on the fixture's
 * pupil, titles and short messages, so their expected columns follow from the lengths of those
 * texts. The scoring test sets the verdict by hand before each call and follows the running score.
 */
#include <gtest/gtest.h>

#include "exercises/exercise_page.h"
#include "exercises/scoring.h"
#include "tests/exercises_fixture.h"

namespace kamix {
namespace {

using test::ExerciseHarness;

TEST(ExercisePage, TitleAndChapterLinesWithTheLogLine) {
    ExerciseHarness h;
    h.g.PrinterOn = kTrue;
    h.g.ExerciseNo = 10;
    // Leftover text that the drawing calls must wipe; row 12 is checked for it below.
    h.g.Screen().Write(12, 1, "old", 7);
    DrawExerciseTitle(h.g);
    DrawChapterLine(h.g);
    // The name takes columns 38 to 41, so the attribute read at column 40 is that of the name.
    std::string title = "CALCUL" + std::string(31, ' ') + "ANNE" + std::string(34, ' ') + "CE1  ";
    EXPECT_EQ(h.Row(1), title);
    EXPECT_EQ(h.platform.Attr(1, 40), Attribute(h.g.ColourTable[49], h.g.ColourTable[36]));
    EXPECT_EQ(h.Trimmed(2),
              "Chapitre A:  Ecriture des nombres" + std::string(37, ' ') + "Numéro 10");
    // The number is aligned on its right end: "Numéro 10" starts in column 71, "Numéro 1" in
    // column 72 in the next test.
    EXPECT_EQ(h.Cells(2, 71, 10), "Numéro 10 ");  // ends in column 79
    EXPECT_EQ(h.Trimmed(12), "");
    EXPECT_EQ(h.platform.printer.lines,
              std::vector<std::string>{Cp437("Exercice CALCUL Chapitre A Numéro 10")});
    EXPECT_FALSE(h.g.Screen().CaretVisible());
}

TEST(ExercisePage, NoLogLineWhileThePupilIsIdle) {
    ExerciseHarness h;
    h.g.PrinterOn = kTrue;
    h.g.IdleFlag = kTrue;
    DrawChapterLine(h.g);
    EXPECT_TRUE(h.platform.printer.lines.empty());
    EXPECT_EQ(h.Cells(2, 72, 9), "Numéro 1 ");
}

TEST(ExercisePage, TheInstructionBoxFramesItsLines) {
    ExerciseHarness h;
    h.Load({"#1", "T1", "Lis bien @tout@.", "Puis réponds.", "$E", "1. oui", "$R", "0", "1"});
    DrawInstructionBox(h.g);
    EXPECT_EQ(h.Cells(4, 1, 4), " ┌──");
    EXPECT_EQ(h.Cells(4, 77, 4), "──┐ ");
    EXPECT_EQ(h.Cells(5, 2, 20), "│  Lis bien tout.   ");
    // Column 14 holds the first letter of "tout", the word between the @ signs, which are not
    // drawn themselves.
    EXPECT_EQ(h.platform.Attr(5, 14), Attribute(h.g.ColourTable[49], h.g.ColourTable[38]));
    EXPECT_EQ(h.Cells(6, 2, 16), "│  Puis réponds.");
    EXPECT_EQ(h.Cells(7, 2, 3), "└──");
    EXPECT_EQ(h.Cells(6, 79, 1), "│");

    h.g.InstructionCount = 0;
    // Drawing the title again clears the former box; without lines the bottom border then comes
    // straight under the top one.
    DrawExerciseTitle(h.g);
    DrawInstructionBox(h.g);
    EXPECT_EQ(h.Cells(4, 2, 2), "┌─");
    EXPECT_EQ(h.Cells(5, 2, 2), "└─");
}

TEST(ScoreExercise, CountsPassesAndAttemptsOfTheChapterInTheRunColumn) {
    ExerciseHarness h;
    h.g.Subject = 2;
    h.g.Chapter = 4;
    h.g.RunColumn = 3;
    // The ten chapters of subject 1 come first, so chapter 4 of subject 2 is row 10 + 4.
    const int row = 14;
    std::vector<int> scores;
    for (int16_t verdict : {kTrue, kFalse, kTrue}) {
        h.g.ResultFlag() = verdict;
        ScoreExercise(h.g);
        scores.push_back(h.g.Scores[row][3]);
    }
    // Ten times the passes over the attempts, cut to a whole number: 10/1 = 10, 10/2 = 5, 20/3 =
    // 6.
    EXPECT_EQ(scores, (std::vector<int>{10, 5, 6}));
    EXPECT_EQ(h.g.Attempts[row][3], 3);
    EXPECT_EQ(h.g.PassCount[row], 2);

    h.g.Chapter = 5;
    h.g.ResultFlag() = kFalse;
    ScoreExercise(h.g);
    EXPECT_EQ(h.g.Scores[15][3], 0);
    EXPECT_EQ(h.g.Attempts[15][3], 1);
    EXPECT_EQ(h.g.Attempts[row][2] + h.g.Scores[row][4], 0);  // other runs untouched
}

}  // namespace
}  // namespace kamix
