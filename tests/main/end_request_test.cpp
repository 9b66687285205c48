// The program asked to end from outside (a signal, its terminal gone, its
// window closed) saves what a quit saves and sends the printer's job first,
// wherever it stands; and every end tells the truth in its exit status.
// Warned that it may be gone soon (a browser's page hidden), it saves the
// same and goes on where it stands.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "main/program.h"
#include "platform/cp437.h"
#include "tests/harness.h"

namespace kamix {
namespace {

constexpr Key kEnter = Key::Char(key::kEnter), kEscape = Key::Char(key::kEscape),
              kTab = Key::Char(key::kTab);

struct EndProgram : test::Program {
    EndProgram() {
        dir.Write("CALC01.DAT", test::TenChoices());
        StartAs("LEA");
    }
    // CALCUL, chapter A, exercise 1: the field, once its page is up.
    EndProgram& OpenExercise() {
        platform.Type("C").Press(kEnter).Press(kEnter).Press(kEnter).Idle(2);
        return *this;
    }
    // Exercise 1 answered right, then "stop": back at the main menu.
    EndProgram& FinishExercise() {
        OpenExercise();
        platform.Type("1").Press(kEnter).Idle(1).Type(" ").Idle(1).Press(kTab).Press(kEnter);
        return *this;
    }
    EndProgram& PrinterOn() {
        platform.Type("O").Press(kEnter).Type("I").Press(kEnter);
        return *this;
    }
    EndProgram& RequestEnd(int status) {
        platform.Idle(0.5).Then([this, status] { platform.RequestEnd(status); });
        return *this;
    }
    // Runs the program to its end; its exit status (-1 if the script ran out first).
    int Status() {
        int status = -1;
        test::RunUntilScriptEnds([&] { status = RunProgram(g); });
        return status;
    }
    EndProgram& RequestSave() {
        platform.Idle(0.5).Then([this] { platform.RequestSave(); });
        return *this;
    }
    // CALCUL chapter A's attempts in the run's column `run` of LEA.BIL; -1
    // without a file.
    int LeaAttempts(int run = 1) {
        if (!dir.Exists("LEA.BIL")) return -1;
        const auto read = ReadResultsFile(dir.Read("LEA.BIL"));
        return read.ok() ? read->Attempts[ResultRow(1, 1)][run] : -1;
    }
};

TEST(EndRequest, SavesTheRunAndSendsThePrinterJobWhereverItCatchesTheProgram) {
    struct Case {
        const char* where;
        std::function<void(EndProgram&)> keys;
        int status;
    };
    const Case cases[] = {
        {"main menu", [](EndProgram&) {}, 128 + SIGHUP},
        {"quit dialog", [](EndProgram& p) { p.platform.Press(kEscape); }, 128 + SIGTERM},
        {"answer field", [](EndProgram& p) { p.OpenExercise(); }, 128 + SIGINT},
        {"options menu", [](EndProgram& p) { p.platform.Type("O").Press(kEnter); }, 143},
    };
    for (const auto& c : cases) {
        EndProgram p;
        p.PrinterOn().FinishExercise();
        int jobsBefore = -1;
        p.Check([&] { jobsBefore = p.platform.printer.jobs; });
        c.keys(p);
        p.RequestEnd(c.status);
        EXPECT_EQ(p.Status(), c.status) << c.where;
        EXPECT_EQ(p.LeaAttempts(), 1) << c.where;
        EXPECT_EQ(SplitLines(p.dir.Read("PRENOM.DAT"))[0], "LEA") << c.where;
        EXPECT_GT(p.platform.printer.jobs, jobsBefore) << c.where;
        EXPECT_FALSE(p.platform.printer.lines.empty()) << c.where;
    }
}

TEST(EndRequest, WithNothingFinishedNothingIsWritten) {
    EndProgram p;
    p.RequestEnd(128 + SIGTERM);
    EXPECT_EQ(p.Status(), 128 + SIGTERM);
    EXPECT_FALSE(p.dir.Exists("LEA.BIL"));
    EXPECT_FALSE(p.dir.Exists("PRENOM.DAT"));
}

TEST(EndRequest, AFailedSaveSaysSoAndTheProgramStillEnds) {
    EndProgram p;
    std::filesystem::create_directory(p.dir.Path() / "PRENOM.DAT");
    p.FinishExercise().RequestEnd(128 + SIGHUP);
    EXPECT_EQ(p.Status(), 128 + SIGHUP);
    const auto lines = p.platform.Screen().Transcript();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              Cp437("Tes résultats sont gardés de côté : je les rangerai la prochaine fois."));
    EXPECT_EQ(lines[1].substr(0, 13), "PRENOM.DAT : ");
}

// Warned at the main menu, in the answer field or in the quit dialog, the
// program saves the finished exercise and the printer's job at once; the
// screen stays as it was and the next keys act on it: the exercise
// answered, the quit confirmed, the printed report asked for. The run stays one run in its file.
TEST(SaveRequest, KeepsWhatWasFinishedAndThePupilGoesOn) {
    struct Case {
        const char* where;
        std::function<void(EndProgram&)> before, after;
        int attemptsAtTheEnd;
    };
    const Case cases[] = {
        {"main menu", [](EndProgram&) {},
         [](EndProgram& p) { p.platform.Press(kEscape).Press(kEnter).Press(kEnter); }, 1},
        {"answer field", [](EndProgram& p) { p.OpenExercise(); },
         [](EndProgram& p) {
             p.platform.Type("1").Press(kEnter).Idle(1).Type(" ").Idle(1).Press(kTab).Press(kEnter);
             p.platform.Press(kEscape).Press(kEnter).Press(kEnter);
         },
         2},
        {"quit dialog", [](EndProgram& p) { p.platform.Press(kEscape); },
         [](EndProgram& p) { p.platform.Press(kEnter).Press(kEnter); }, 1},
    };
    for (const auto& c : cases) {
        EndProgram p;
        p.PrinterOn().FinishExercise();
        c.before(p);
        std::string screen;
        int jobsBefore = -1;
        p.Check([&] {
            screen = p.platform.Text();
            jobsBefore = p.platform.printer.jobs;
        });
        p.RequestSave().Check([&] {
            EXPECT_EQ(p.platform.Text(), screen) << c.where;
            EXPECT_EQ(p.LeaAttempts(), 1) << c.where;
            EXPECT_EQ(SplitLines(p.dir.Read("PRENOM.DAT"))[0], "LEA") << c.where;
            EXPECT_GT(p.platform.printer.jobs, jobsBefore) << c.where;
        });
        c.after(p);
        EXPECT_EQ(p.Status(), 0) << c.where;
        EXPECT_EQ(p.LeaAttempts(), c.attemptsAtTheEnd) << c.where;
        EXPECT_EQ(p.LeaAttempts(2), 0) << c.where;
    }
}

// A second warning with nothing new since the first writes nothing (the
// file removed in between stays away); nothing finished, nothing written.
TEST(SaveRequest, WritesOnlyWhatIsNew) {
    EndProgram p;
    p.RequestSave().Check([&] { EXPECT_FALSE(p.dir.Exists("PRENOM.DAT")); });
    p.FinishExercise().RequestSave().Check([&] {
        ASSERT_EQ(p.LeaAttempts(), 1);
        std::filesystem::remove(p.dir.Path() / "LEA.BIL");
        std::filesystem::remove(p.dir.Path() / "PRENOM.DAT");
    });
    p.RequestSave().Check([&] {
        EXPECT_FALSE(p.dir.Exists("LEA.BIL"));
        EXPECT_FALSE(p.dir.Exists("PRENOM.DAT"));
    });
    p.FinishExercise().RequestSave().Check([&] { EXPECT_EQ(p.LeaAttempts(), 2); });
    EXPECT_EQ(p.Status(), -1);
}

// A warning whose save fails leaves the screen as it was; the end saves.
TEST(SaveRequest, AFailedSaveIsMadeAgainAtTheEnd) {
    EndProgram p;
    const auto roster = p.dir.Path() / "PRENOM.DAT";
    std::filesystem::create_directory(roster);
    std::string screen;
    p.FinishExercise().Check([&] { screen = p.platform.Text(); });
    p.RequestSave().Check([&] {
        EXPECT_EQ(p.platform.Text(), screen);
        std::filesystem::remove(roster);
    });
    p.platform.Press(kEscape).Press(kEnter);
    EXPECT_EQ(p.Status(), 0);
    EXPECT_EQ(p.LeaAttempts(), 1);
    EXPECT_EQ(SplitLines(p.dir.Read("PRENOM.DAT"))[0], "LEA");
}

// Normal quit 0; the fatal ends 1; an end asked for, its own status.
TEST(ExitStatus, TellsHowTheProgramEnded) {
    std::string tooWide = test::TestTextFile();
    tooWide.replace(tooWide.find("Tu veux partir ?"), 16, std::string(90, 'x'));
    struct Case {
        const char* what;
        std::function<void(EndProgram&)> setUp;
        int status;
    };
    const Case cases[] = {
        {"quit", [](EndProgram& p) { p.platform.Press(kEscape).Press(kEnter); }, 0},
        {"quit after an exercise",
         [](EndProgram& p) { p.FinishExercise().platform.Press(kEscape).Press(kEnter); }, 0},
        {"no text file", [](EndProgram& p) { std::filesystem::remove(p.dir.Path() / "TXT.DAT"); },
         kFatalEndStatus},
        {"no exercise file",
         [](EndProgram& p) {
             std::filesystem::remove(p.dir.Path() / "CALC01.DAT");
             p.OpenExercise();
         },
         kFatalEndStatus},
        {"failed save",
         [](EndProgram& p) {
             std::filesystem::create_directory(p.dir.Path() / "PRENOM.DAT");
             p.FinishExercise().platform.Press(kEscape).Press(kEnter);
         },
         kFatalEndStatus},
        {"dialog too wide",
         [&](EndProgram& p) {
             p.dir.Write("TXT.DAT", tooWide);
             p.platform.Press(kEscape).Press(kEnter);
         },
         kFatalEndStatus},
        {"end requested", [](EndProgram& p) { p.RequestEnd(128 + SIGTERM); }, 128 + SIGTERM},
    };
    for (const auto& c : cases) {
        EndProgram p;
        c.setUp(p);
        EXPECT_EQ(p.Status(), c.status) << c.what;
    }
}

// A fatal end after finished exercises keeps them: the results and the
// roster are saved before the program stops with status 1.
TEST(ExitStatus, AFatalEndSavesWhatWasFinishedFirst) {
    std::string tooWide = test::TestTextFile();
    tooWide.replace(tooWide.find("Tu veux partir ?"), 16, std::string(90, 'x'));
    const std::string firstOnly = test::TenChoices().substr(0, test::TenChoices().find("#2"));
    struct Case {
        const char* what;
        std::function<void(EndProgram&)> setUp;
    };
    const Case cases[] = {
        {"a chapter cut off after its first exercise",
         [&](EndProgram& p) {
             p.dir.Write("CALC01.DAT", firstOnly);
             p.OpenExercise();
             p.platform.Type("1").Press(kEnter).Idle(1).Type(" ").Idle(1).Press(kEnter);  // next
         }},
        {"a dialog too wide",
         [&](EndProgram& p) {
             p.dir.Write("TXT.DAT", tooWide);
             p.FinishExercise().platform.Press(kEscape).Idle(0.5).Press(kEnter);
         }},
    };
    for (const auto& c : cases) {
        EndProgram p;
        c.setUp(p);
        EXPECT_EQ(p.Status(), kFatalEndStatus) << c.what;
        EXPECT_EQ(p.LeaAttempts(), 1) << c.what;
        EXPECT_EQ(SplitLines(p.dir.Read("PRENOM.DAT"))[0], "LEA") << c.what;
    }
}

}  // namespace
}  // namespace kamix
