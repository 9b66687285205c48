#include "exercises/runner.h"

#include <gtest/gtest.h>

#include "tests/exercises/fixture.h"
#include "toolkit/printing.h"

namespace kamix {
namespace {

// A chapter of ten numbered choices, "1. oui" always right; the statement
// names the exercise.
std::string TenExercises(int type = 1) {
    std::string file;
    for (int n = 1; n <= 10; ++n) {
        const std::string number = std::to_string(n);
        file += test::DatLines({"#" + number, "T" + std::to_string(type), "Lis bien.", "$E",
                                "Exercice " + number, "1. oui", "2. non", "$L", "Tape 1 ou 2.",
                                "$R", "0", "1"});
    }
    return file;
}

struct RunnerHarness : test::ExerciseHarness {
    explicit RunnerHarness(int type = 1) { dir.Write("CALC01.DAT", TenExercises(type)); }

    // Answers, lets `atEnd` look at the page as the exercise ends, presses a
    // key for the closing line, lets `inDialog` look at the dialog, and picks
    // a button with `keys` (Enter alone takes the default; Tab moves to the
    // next button).
    RunnerHarness& Play(
        std::string_view answer, std::string_view keys, std::function<void()> atEnd = [] {},
        std::function<void()> inDialog = [] {}) {
        Answer(answer);
        platform.Then(std::move(atEnd)).Type(" ").Idle(1).Then(std::move(inDialog)).Type(keys);
        return *this;
    }

    // The dialog's button row (its labels) as shown while it waits.
    std::string DialogRow() const { return Trimmed(13); }
};

const int kRow = 1;  // the result row of CALCUL chapter 1

TEST(RunExercise, RightWrongRightGivesTenFiveSix) {
    RunnerHarness h;
    std::vector<int> scores;
    auto score = [&] {
        scores.push_back(h.g.records.Results.Scores[kRow][h.g.records.Results.RunColumn]);
    };
    h.Play("1", "\r", score).Play("2", "\r", score).Play("1", "\t\r", score);
    h.RunExercise();
    EXPECT_EQ(scores, (std::vector<int>{10, 5, 6}));
    EXPECT_EQ(h.g.records.Results.Attempts[kRow][1], 3);
    EXPECT_EQ(h.g.nav.Exercise.ExerciseNo, 3);
    EXPECT_TRUE(h.g.records.Results.ResultsDirty);
    EXPECT_TRUE(h.platform.ScriptDone());
}

// The closing line asks for a key; once pressed, the dialog stands over a
// page without it.
TEST(RunExercise, TheClosingLineIsGoneOnceItsKeyIsPressed) {
    RunnerHarness h;
    std::string atEnd, inDialog;
    h.Play(
        "1", "\t\r", [&] { atEnd = h.Trimmed(23); }, [&] { inDialog = h.Trimmed(23); });
    h.RunExercise();
    EXPECT_NE(atEnd, "");
    EXPECT_EQ(inDialog, "");
}

TEST(RunExercise, ARepeatIsReloadedAndNotCountedAndLogsItsLinesAgain) {
    RunnerHarness h;
    h.g.ui.PrinterOn = true;
    std::string statementOfRepeat;
    h.Play("1", "\t\t\r");  // next, stop, again
    h.Play("2", "\r", [&] { statementOfRepeat = h.Trimmed(10); });
    h.Play("1", "\t\r");
    h.RunExercise();
    EXPECT_EQ(statementOfRepeat, "     Exercice 1");
    EXPECT_EQ(h.g.records.Results.Attempts[kRow][1], 2);
    EXPECT_EQ(h.g.records.Results.PassCount[kRow], 2);
    EXPECT_EQ(h.g.records.Results.Scores[kRow][1], 10);
    const std::string answer = std::string(29, ' ') + Cp437("Réponse : ");
    const std::string right = std::string(14, ' ') + " - JUSTE -";
    EXPECT_EQ(h.platform.printer.lines,
              (std::vector<std::string>{
                  Cp437("Exercice CALCUL Chapitre A Numéro 1"), answer + "1" + right,
                  Cp437("Exercice CALCUL Chapitre A Numéro 1"),
                  answer + "2" + std::string(14, ' ') + " - FAUX -",
                  Cp437("Exercice CALCUL Chapitre A Numéro 2"), answer + "1" + right}));
}

TEST(RunExercise, ExerciseTenOffersOnlyStopAndRepeatWithStopFirst) {
    RunnerHarness h;
    h.g.nav.Exercise.ExerciseNo = 10;
    std::string closing, buttons;
    h.Play(
        "1", "\r", [&] { closing = h.Trimmed(23); }, [&] { buttons = h.DialogRow(); });
    h.RunExercise();
    EXPECT_EQ(closing, std::string(29, ' ') + "Appuie sur une touche");
    EXPECT_NE(buttons.find("Arrêter"), std::string::npos) << buttons;
    EXPECT_NE(buttons.find("Refaire"), std::string::npos) << buttons;
    EXPECT_EQ(buttons.find("Suivant"), std::string::npos) << buttons;
    EXPECT_EQ(h.g.nav.Exercise.ExerciseNo, 10);
    EXPECT_EQ(h.g.records.Results.Attempts[kRow][1], 1);
}

TEST(RunExercise, EscapeIsNeitherCountedNorMarksTheResults) {
    RunnerHarness h;
    std::string closing;
    h.platform.Idle(1).Type("\x1B").Then([&] { closing = h.Trimmed(23); });
    h.platform.Type(" ").Idle(1).Type("\t\r");
    h.RunExercise();
    EXPECT_NE(closing.find("Appuie sur une touche"), std::string::npos);
    EXPECT_EQ(h.g.records.Results.Attempts[kRow][1], 0);
    EXPECT_FALSE(h.g.records.Results.ResultsDirty);
    EXPECT_TRUE(h.platform.speaker.sounds.empty());
}

// Unattended, every exercise answers itself with the wrong fallback, the
// closing wait and the dialog end by themselves, and the chapter runs to
// exercise 10, whose dialog stops. Nothing is counted; only the exercise
// started before the pupil went idle is logged.
TEST(RunExercise, AnIdlePupilIsCarriedThroughTheChapterUncounted) {
    RunnerHarness h;
    h.g.ui.PrinterOn = true;
    h.g.ui.IdleDelay1 = 10;
    h.g.ui.IdleDelay2 = 3;
    IdleArmFirst(h.g.ui);
    h.platform.Idle(3600);
    h.RunExercise();
    EXPECT_EQ(h.g.nav.Exercise.ExerciseNo, 10);
    EXPECT_EQ(h.g.records.Results.Attempts[kRow][1], 0);
    EXPECT_FALSE(h.g.records.Results.ResultsDirty);
    EXPECT_EQ(h.platform.printer.lines,
              std::vector<std::string>{Cp437("Exercice CALCUL Chapitre A Numéro 1")});
    EXPECT_FALSE(h.platform.ScriptDone());  // it returned long before the hour was out
}

TEST(RunExercise, InRandomPracticeEveryExerciseReturns) {
    struct Case {
        int exercise;
        bool idle;
        const char* keys;
        bool randomAfterwards;
        bool nextOffered;
    };
    for (const Case& c : {Case{10, false, "\r", true, true}, Case{4, false, "\t\r", false, true},
                          Case{10, true, "", false, false}}) {
        RunnerHarness h;
        h.g.nav.Exercise.RandomMode = true;
        h.g.nav.Exercise.ExerciseNo = static_cast<int16_t>(c.exercise);
        std::string buttons;
        if (c.idle) {
            h.g.ui.IdleDelay1 = 10;
            h.g.ui.IdleDelay2 = 3;
            IdleArmFirst(h.g.ui);
            h.platform.Idle(15).Then([&] { buttons = h.DialogRow(); }).Idle(600);
        } else {
            h.Play(
                "1", c.keys, [] {}, [&] { buttons = h.DialogRow(); });
        }
        h.RunExercise();
        EXPECT_EQ(h.g.nav.Exercise.ExerciseNo, c.exercise);
        EXPECT_EQ(h.g.nav.Exercise.RandomMode, c.randomAfterwards) << c.exercise;
        EXPECT_NE(buttons.find("Refaire"), std::string::npos) << buttons;
        EXPECT_EQ(buttons.find("Suivant") != std::string::npos, c.nextOffered) << buttons;
        EXPECT_EQ(h.g.records.Results.Attempts[kRow][1], c.idle ? 0 : 1);
    }
}

TEST(RunExercise, ATypeWithoutActivitySaysSoAndIsNotCounted) {
    RunnerHarness h(4);
    std::string message;
    h.platform.Idle(1).Then([&] { message = h.Trimmed(21); }).Type(" ").Idle(1).Type("\t\r");
    h.RunExercise();
    EXPECT_NE(message.find("Cet exercice ne peut pas se faire : son type 4 est inconnu."),
              std::string::npos)
        << message;
    EXPECT_EQ(h.g.records.Results.Attempts[kRow][1], 0);
    EXPECT_FALSE(h.g.records.Results.ResultsDirty);
}

TEST(RunExercise, OnlyTypeSevenGetsTheTimeLimitOfItsRecord) {
    for (int type : {7, 8}) {
        RunnerHarness h;
        h.dir.Write("CALC01.DAT", test::DatLines({"#1", "T" + std::to_string(type), "$E",
                                                  "3 + ░ = 5", "$R", "3", "1", "2"}));
        const bool timed = type == 7;
        if (timed) {
            h.platform.Idle(5).Type(" ").Idle(1).Type("\t\r");  // the blank runs out
        } else {
            h.Play("2", "\t\r");
        }
        h.RunExercise();
        EXPECT_EQ(h.platform.speaker.Count(RecordingSpeaker::Sound::kBeep), timed ? 2 : 0);
        EXPECT_EQ(h.g.records.Results.Scores[kRow][1], timed ? 0 : 10) << type;
        EXPECT_EQ(h.g.records.Results.Attempts[kRow][1], 1);
    }
}

// A log line that the printer does not take opens the printer-error dialog:
// printing again goes on with the exercise; giving up switches the log off
// and leaves the exercise for the main screen.
TEST(RunExercise, APrinterFaultOffersToPrintAgainOrToGiveUp) {
    {
        RunnerHarness h;
        h.g.ui.PrinterOn = true;
        h.platform.printer.ready = false;
        h.platform.Idle(1).Then([&] { h.platform.printer.ready = true; }).Type("\r");
        h.Play("1", "\t\r");
        h.RunExercise();
        EXPECT_EQ(h.platform.printer.lines.size(), 2u);
        EXPECT_EQ(h.g.records.Results.Attempts[kRow][1], 1);
    }
    {
        RunnerHarness h;
        h.g.ui.PrinterOn = true;
        h.platform.printer.ready = false;
        h.platform.Idle(1).Type("\t\r");
        EXPECT_THROW(h.RunExercise(), PrintingGivenUp) << "the exercise went on";
        EXPECT_FALSE(h.g.ui.PrinterOn);
        EXPECT_EQ(h.g.records.Results.Attempts[kRow][1], 0);
    }
}

}  // namespace
}  // namespace kamix
