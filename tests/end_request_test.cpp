// The program asked to end from outside (its window closed, a signal): the
// wait that sleeps ends it, the finished exercises are saved and the
// printer's job goes out, and the program ends with the request's status.
#include <gtest/gtest.h>

#include <filesystem>

#include "main/program.h"
#include "tests/harness.h"

namespace kamix {
namespace {

const std::string kEnter = "\r";

// The request comes while the program sleeps in a wait, as it does.
void RequestEnd(test::Program& p, int status) {
    p.platform.Idle(1).Then([&p, status] { p.platform.endRequest = status; }).Idle(1);
}

int RunToTheEnd(test::Program& p) {
    int status = -1;
    test::RunUntilScriptEnds([&] { status = RunProgram(p.g); });
    return status;
}

// LEA answers exercise 1 of CALCUL chapter A; the program then waits at the
// exercise's closing line.
void FinishAnExercise(test::Program& p) {
    p.dir.Write("CALC01.DAT", test::DatLines({"#1", "T8", "$E", "2 + 2 = ░", "$R", "0", "1", "4"}));
    p.StartAs("LEA");
    p.platform.Type("C").Press(kEnter).Press(kEnter).Press(kEnter);  // CALCUL, A, exercise 1
    p.platform.Type("4").Press(kEnter);
}

TEST(EndRequest, AfterAFinishedExerciseTheResultsAndTheRosterAreSaved) {
    test::Program p;
    FinishAnExercise(p);
    RequestEnd(p, 0);  // the window closed at the closing line
    EXPECT_EQ(RunToTheEnd(p), 0);
    ASSERT_TRUE(p.dir.Exists("LEA.bil"));
    EXPECT_NE(p.dir.Read("PRENOM.DAT").find("LEA"), std::string::npos);
    EXPECT_EQ(p.platform.printer.jobs, 1);
}

TEST(EndRequest, AFailedSaveSaysSoAndTheProgramStillEnds) {
    test::Program p;
    std::filesystem::create_directory(p.dir.Path() / "LEA.bil");  // cannot be written
    FinishAnExercise(p);
    RequestEnd(p, 0);
    EXPECT_EQ(RunToTheEnd(p), 0);
    EXPECT_FALSE(p.platform.Screen().Transcript().empty());  // the message that says so
    EXPECT_EQ(p.platform.printer.jobs, 1);
}

TEST(EndRequest, WithNothingFinishedNothingIsWrittenAndTheStatusIsTheRequests) {
    test::Program p;
    p.StartAs("LEA");
    RequestEnd(p, 129);  // a hang-up in the main menu
    EXPECT_EQ(RunToTheEnd(p), 129);
    EXPECT_FALSE(p.dir.Exists("LEA.bil"));
    EXPECT_FALSE(p.dir.Exists("PRENOM.DAT"));
    EXPECT_TRUE(p.platform.Screen().Transcript().empty());  // no farewell: it was not asked
}

}  // namespace
}  // namespace kamix
