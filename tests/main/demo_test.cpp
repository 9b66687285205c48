// The unattended program on the shipped course: after two idle minutes it
// plays random exercises by itself, silently and without counting them, and
// the first real key brings the pupil's music back.
#include <gtest/gtest.h>

#include "main/program.h"
#include "tests/harness.h"

namespace kamix {
namespace {

// The program in a folder of the shipped course, music on, no mouse.
struct ShippedProgram {
    ShippedProgram() {
        test::ShipCourse(dir);
        dir.Write("INI.DAT", "COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nNON\r\n");
    }
    // Its exit status, or -1 when the script ran out first.
    int Run() {
        int status = -1;
        test::RunUntilScriptEnds([&] { status = RunProgram(g); });
        return status;
    }
    test::ScratchDir dir;
    HeadlessPlatform platform{dir.Path()};
    ProgramState g{platform};
};

TEST(Demonstration, AnUnattendedHourOfRandomPractice) {
    ShippedProgram p;
    auto& [dir, platform, g] = p;

    int exercisePages = 0, practiceEndsAfterTen = 0, practiceEndsOtherwise = 0;
    bool wasRandom = false;
    int16_t lastExercise = 0;
    auto sample = [&] {
        if (g.nav.Exercise.RandomMode && platform.Row(2).find("Exercice") != std::string::npos)
            ++exercisePages;
        if (wasRandom && !g.nav.Exercise.RandomMode)
            ++(lastExercise == 10 ? practiceEndsAfterTen : practiceEndsOtherwise);
        wasRandom = g.nav.Exercise.RandomMode;
        lastExercise = g.nav.Exercise.ExerciseNo;
    };
    for (int i = 0; i < 3600 * 4; ++i) platform.Idle(0.25).Then(sample);
    int16_t musicBeforeKey = 1;
    platform.Then([&] { musicBeforeKey = g.ui.MusicOn; });
    platform.Type(" ").Idle(0.5);
    p.Run();

    EXPECT_EQ(g.records.PupilName, "ORLANDIE");  // the chooser went on by itself
    EXPECT_GT(exercisePages, 100);
    EXPECT_GE(practiceEndsAfterTen, 1);
    EXPECT_EQ(practiceEndsOtherwise, 0);
    // Nothing counted, nothing written, nothing played.
    EXPECT_FALSE(g.records.Results.ResultsDirty);
    for (int r = 1; r <= 50; ++r)
        EXPECT_EQ(g.records.Results.Attempts[r][g.records.Results.RunColumn], 0) << r;
    EXPECT_FALSE(dir.Exists("ORLANDIE.BIL"));
    EXPECT_FALSE(dir.Exists("PRENOM.DAT"));
    EXPECT_EQ(platform.speaker.Count(RecordingSpeaker::Sound::kTune), 0);
    EXPECT_TRUE(platform.speaker.said.empty());  // the voice never speaks by itself
    // The first key ends the idle state and gives the music back.
    EXPECT_EQ(musicBeforeKey, 0);
    EXPECT_EQ(g.ui.MusicOn, kTrue);
    EXPECT_FALSE(g.ui.IdleFlag);
}

// The demonstration runs under the roster's first name, which nobody chose:
// the key that ends it brings the chooser back for the child who is there,
// and nothing is ever saved under the demonstration's name.
TEST(Demonstration, TheKeyThatEndsItAsksWhoIsThere) {
    ShippedProgram p;
    auto& [dir, platform, g] = p;
    g.records.Results.ResultsDirty = true;  // as after an earlier pupil's finished exercise
    bool demonstrating = false, askedAgain = false;
    platform.Idle(600).Then([&] { demonstrating = g.nav.Exercise.RandomMode; });
    platform.Type(" ").Idle(0.5).Then([&] {
        askedAgain =
            platform.Text().find(g.records.TextBank[TextLine::kGreeting]) != std::string::npos;
    });
    platform.Press(Key::Char(key::kEnter)).Type("lea").Press(Key::Char(key::kEnter)).Idle(1);
    platform.Then([&] { platform.RequestEnd(143); });
    const int status = p.Run();

    EXPECT_TRUE(demonstrating);
    EXPECT_TRUE(askedAgain);
    EXPECT_EQ(g.records.PupilName, "LEA");
    EXPECT_EQ(status, 143);
    EXPECT_FALSE(dir.Exists("ORLANDIE.BIL"));
    EXPECT_TRUE(dir.Exists("LEA.BIL"));
}

TEST(Demonstration, EndedFromOutsideItSavesNothingUnderItsName) {
    ShippedProgram p;
    auto& [dir, platform, g] = p;
    g.records.Results.ResultsDirty = true;
    platform.Idle(600).Then([&] { platform.RequestEnd(143); });
    const int status = p.Run();
    EXPECT_EQ(status, 143);
    EXPECT_EQ(g.records.PupilName, "ORLANDIE");
    EXPECT_FALSE(dir.Exists("ORLANDIE.BIL"));
    EXPECT_FALSE(dir.Exists("PRENOM.DAT"));
}

}  // namespace
}  // namespace kamix
