/*
 * Plays the calculator question from a queue of scripted keys and checks what it leaves behind.
 * Each test fills the script first, then makes one blocking call that uses it up, and afterwards
 * reads the verdict, the screen rows and the printer lines. The verdict and the abandon mark
 * travel through the shared globals, ResultFlag and ToolArgs[8]. The last test enters through the
 * runner instead, with no exercise record loaded.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "exercises/calculator_question.h"
#include "exercises/runner.h"
#include "exercises/scoring.h"
#include "tests/exercises_fixture.h"

namespace kamix {
namespace {

using test::ExerciseHarness;

struct CalculatorHarness : ExerciseHarness {
    CalculatorHarness() {
        // The base fixture leaves this entry unset, and the first test looks for its text on row
        // 12.
        g.TextBank[113] = "Ton calcul :";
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
        // A new harness for each case, so that exactly one printer line can be expected below.
        CalculatorHarness h;
        h.g.PrinterOn = kTrue;
        h.platform.Idle(1).Type(c.keys);
        CalculatorQuestion(h.g);
        EXPECT_EQ(h.g.ResultFlag(), c.right ? kTrue : kFalse) << c.keys;
        EXPECT_EQ(h.g.ToolArgs[8], 0);
        EXPECT_EQ(h.Cells(10, 57, 21), "╔═══════════════════╗");
        // The statement fills columns 1 to 25 and 31 blanks follow, which puts the corner of the
        // box in column 57.
        EXPECT_EQ(h.Trimmed(10),
                  "     Combien font 7 + 5 ?" + std::string(31, ' ') + "╔═══════════════════╗");
        EXPECT_EQ(h.Cells(12, 6, 12), "Ton calcul :");  // below the last statement line
        EXPECT_EQ(h.Cells(13, 6, 8), std::string(c.keys) + std::string(8 - strlen(c.keys), ' '));
        // The log line has no answer after its label.
        ASSERT_EQ(h.platform.printer.lines.size(), 1u);
        EXPECT_EQ(h.platform.printer.lines[0], std::string(29, ' ') + Cp437("Réponse : ") +
                                                   std::string(15, ' ') +
                                                   (c.right ? " - JUSTE -" : " - FAUX -"));
        EXPECT_EQ(h.Trimmed(22).find("Il fallait 12") != std::string::npos, !c.right);
    }
}

TEST(CalculatorQuestion, EscapeAbandonsWithoutVerdict) {
    CalculatorHarness h;
    // Preset so that a verdict written by the abandoned question would show.
    h.g.ResultFlag() = 7;
    h.platform.Idle(1).Type("7+\x1B");
    CalculatorQuestion(h.g);
    EXPECT_EQ(h.g.ToolArgs[8], 1);
    EXPECT_EQ(h.g.ResultFlag(), 7);
    EXPECT_TRUE(h.platform.speaker.sounds.empty());
}

TEST(CalculatorQuestion, AnIdlePupilsCalculationEndsByItselfAndIsJudgedUnlogged) {
    CalculatorHarness h;
    h.g.PrinterOn = kTrue;
    h.g.IdleDelay1 = 10;
    h.g.IdleDelay2 = 3;
    // The fixture's constructor armed the idle timer before these delays were set, so it is armed
    // again.
    IdleArmFirst(h.g);
    h.platform.Idle(60);
    CalculatorQuestion(h.g);
    EXPECT_EQ(h.g.ToolArgs[8], 0);
    EXPECT_EQ(h.g.ResultFlag(), kFalse);
    // Centred in 80 columns: the 13 characters leave 67, of which 33 go before the text.
    EXPECT_EQ(h.Trimmed(22), std::string(33, ' ') + "Il fallait 12");
    EXPECT_TRUE(h.platform.printer.lines.empty());
}

// Free use has no exercise file, no instruction box, no closing question and
// no count: the runner returns as soon as the calculator does.
TEST(RunExercise, FreeUseOfTheCalculatorReturnsStraightAndUncounted) {
    ExerciseHarness h;
    h.g.Subject = 3;
    h.g.Chapter = 3;
    h.g.SubjectCode = "COMP";
    h.g.ChapterTitle = "C. Libre usage";
    // A calculation, a key after its result, then Escape. Asking for more keys than these would
    // end the call with a ScriptEnd exception.
    h.platform.Idle(1).Type("2+3=").Idle(1).Type(" ").Idle(1).Type("\x1B");
    RunExercise(h.g);
    EXPECT_TRUE(h.platform.ScriptDone());
    EXPECT_EQ(h.g.ExerciseType, 5);
    EXPECT_EQ(h.g.Attempts[ResultRow(3, 3)][1], 0);
    EXPECT_EQ(h.g.ResultsDirty, kFalse);
}

}  // namespace
}  // namespace kamix
