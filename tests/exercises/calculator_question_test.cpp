/*
 * Plays the calculator question with scripted keys and checks the verdict, the screen, the printer
 * log and the sounds. The harness loads one record whose right answer is 12; a test queues its
 * keys first and then plays the question, which consumes them. The last test goes through the
 * exercise runner instead, without a record, and looks at the results table too.
 */
#include "exercises/activities/calculator_question.h"

#include <gtest/gtest.h>

#include <cstring>

#include "exercises/runner.h"
#include "exercises/scoring.h"
#include "tests/exercises/fixture.h"

namespace kamix {
namespace {

using test::ExerciseHarness;

struct CalculatorHarness : ExerciseHarness {
    CalculatorHarness() {
        g.records.TextBank[TextLine::kTapeLabel] = "Ton calcul :";
        // The two statement lines take rows 10 and 11, which puts the label on row 12 and the
        // calculation on row 13.
        Load({"#1", "T3", "$E", "Combien font 7 + 5 ?", "Calcule-le.", "$L", "Tape = pour finir.",
              "$R", "0", "12"});
    }
};

TEST(CalculatorQuestion, TheResultOfTheCalculationIsTheAnswer) {
    struct Case {
        const char* keys;
        bool right;
    };
    // Unbalanced parentheses give 0, judged like any result.
    for (const Case& c : {Case{"7+5=", true}, Case{"7x5=", false}, Case{"2+(3=", false}}) {
        CalculatorHarness h;
        h.g.ui.PrinterOn = true;
        h.platform.Idle(1).Type(c.keys);
        EXPECT_EQ(h.Play(CalculatorQuestion), c.right ? Outcome::kRight : Outcome::kWrong)
            << c.keys;
        EXPECT_EQ(h.Cells(10, 57, 21), "╔═══════════════════╗");
        // Five cells of indent, 20 of question and 31 blanks make 56, so the box starts in column
        // 57.
        EXPECT_EQ(h.Trimmed(10),
                  "     Combien font 7 + 5 ?" + std::string(31, ' ') + "╔═══════════════════╗");
        EXPECT_EQ(h.Cells(12, 6, 12), "Ton calcul :");  // below the last statement line
        EXPECT_EQ(h.Cells(13, 6, 8), std::string(c.keys) + std::string(8 - strlen(c.keys), ' '));
        // The log line has no answer after its label.
        ASSERT_EQ(h.platform.printer.lines.size(), 1u);
        // The empty answer still takes its 15 cells, which keeps the verdict in the column it has
        // after a typed answer.
        EXPECT_EQ(h.platform.printer.lines[0], std::string(29, ' ') + Cp437("Réponse : ") +
                                                   std::string(15, ' ') +
                                                   (c.right ? " - JUSTE -" : " - FAUX -"));
        EXPECT_EQ(h.Trimmed(22).find("Il fallait 12") != std::string::npos, !c.right);
    }
}

TEST(CalculatorQuestion, EscapeAbandonsWithoutVerdict) {
    CalculatorHarness h;
    h.platform.Idle(1).Type("7+\x1B");
    EXPECT_EQ(h.Play(CalculatorQuestion), Outcome::kAbandoned);
    EXPECT_TRUE(h.platform.speaker.sounds.empty());
}

TEST(CalculatorQuestion, AnIdlePupilsCalculationEndsByItselfAndIsJudgedUnlogged) {
    CalculatorHarness h;
    // The printer is on, so the empty log at the end comes from the idling and not from a printer
    // switched off.
    h.g.ui.PrinterOn = true;
    h.g.ui.IdleDelay1 = 10;
    h.g.ui.IdleDelay2 = 3;
    IdleArmFirst(h.g.ui);
    h.platform.Idle(60);
    EXPECT_EQ(h.Play(CalculatorQuestion), Outcome::kWrong);
    // The correction is centred on 80 columns: its 13 cells leave 67, and half of that, rounded
    // down, is 33.
    EXPECT_EQ(h.Trimmed(22), std::string(33, ' ') + "Il fallait 12");
    EXPECT_TRUE(h.platform.printer.lines.empty());
}

// Free use has no exercise file, no instruction box, no closing question and
// no count: the runner returns as soon as the calculator does.
TEST(RunExercise, FreeUseOfTheCalculatorReturnsStraightAndUncounted) {
    ExerciseHarness h;
    h.g.nav.Exercise.Subject = 3;
    h.g.nav.Exercise.Chapter = 3;
    h.g.nav.Exercise.SubjectCode = "COMP";
    h.g.nav.Exercise.ChapterTitle = "C. Libre usage";
    h.platform.Idle(1).Type("2+3=").Idle(1).Type(" ").Idle(1).Type("\x1B");
    h.RunExercise();
    EXPECT_TRUE(h.platform.ScriptDone());
    // No record was loaded, so this type cannot come from an exercise file.
    EXPECT_EQ(h.g.records.Exercise.ExerciseType, ExerciseType::kFreeUse);
    EXPECT_EQ(h.g.records.Results.Attempts[ResultRow(3, 3)][1], 0);
    EXPECT_FALSE(h.g.records.Results.ResultsDirty);
}

}  // namespace
}  // namespace kamix
