// The read-aloud key on the exercise page, with the headless speaker, which
// records what the voice was asked to say: F2 says the page and says it
// again, any other key stops it and does what it always did, the key is off
// outside the question, an unattended program says nothing, and a countdown
// stands still while the voice reads.
#include <gtest/gtest.h>

#include <functional>

#include "exercises/exercise_page.h"
#include "tests/exercises/fixture.h"
#include "toolkit/wait.h"

namespace kamix {
namespace {

constexpr Key kF2 = kReadAloudKey;

// CALC01.DAT of one choice exercise and one of blanks, and the texts F2 says.
struct ReadAloudHarness : test::ExerciseHarness {
    ReadAloudHarness() {
        dir.Write("CALC01.DAT", test::DatLines({"#1",
                                                "T1",
                                                "Lis bien.",
                                                "$E",
                                                "Combien font 2 + 3 ?",
                                                "",
                                                "1. 5",
                                                "2. 6",
                                                "$L",
                                                "Tape 1 ou 2.",
                                                "$R",
                                                "0",
                                                "1",
                                                "#2",
                                                "T7",
                                                "Calcule vite.",
                                                "$E",
                                                "░ + ░ = 5",
                                                "$L",
                                                "Vite !",
                                                "$R",
                                                "5",
                                                "2",
                                                "2",
                                                "3"}));
    }
    static constexpr const char* kChoiceSpeech =
        "Lis bien. Combien font deux plusse trois? un, cinq. deux, six.";

    RecordingSpeaker& Speaker() { return platform.speaker; }
    std::string Hint() const { return Trimmed(25); }
};

TEST(ReadAloud, TheKeySaysThePageAgainAndAnyOtherKeyStopsIt) {
    ReadAloudHarness h;
    std::vector<std::string> saidAfterFirst, saidAfterSecond;
    bool speakingAfterSecond = false, speakingAfterAnswer = true;
    std::string hintDuring, hintAfter;
    h.platform.Idle(1).Press(kF2).Then([&] {
        saidAfterFirst = h.Speaker().said;
        hintDuring = h.Hint();
    });
    h.platform.Idle(1).Press(kF2).Then([&] {
        saidAfterSecond = h.Speaker().said;
        speakingAfterSecond = h.Speaker().speaking;
    });
    // The answer typed while the voice speaks is taken as usual.
    h.platform.Idle(1).Type("1").Then([&] { speakingAfterAnswer = h.Speaker().speaking; });
    h.platform.Type("\r");
    // After the question the key is off: at the closing line it is any key.
    h.platform.Idle(1).Then([&] { hintAfter = h.Hint(); }).Press(kF2).Idle(1).Type("\t\r");
    h.RunExercise();

    EXPECT_EQ(saidAfterFirst, std::vector<std::string>{ReadAloudHarness::kChoiceSpeech});
    EXPECT_EQ(saidAfterSecond.size(), 2u);
    EXPECT_TRUE(speakingAfterSecond);
    EXPECT_FALSE(speakingAfterAnswer);
    EXPECT_EQ(h.Speaker().hushes, 2);  // the second F2, then the answer
    EXPECT_EQ(h.Speaker().said.size(), 2u);
    EXPECT_EQ(h.g.records.Results.Scores[1][1], 10);  // the answer was judged right
    EXPECT_TRUE(h.platform.ScriptDone());
    EXPECT_NE(hintDuring.find("Appuie sur F2 pour écouter."), std::string::npos) << hintDuring;
    EXPECT_EQ(hintAfter, "");
}

// The first blank is said with the instruction; a later one only with its
// question, the answers before it in their blanks.
TEST(ReadAloud, ALaterBlankSaysOnlyItsQuestion) {
    ReadAloudHarness h;
    h.g.nav.Exercise.ExerciseNo = 2;
    h.platform.Idle(0.5).Press(kF2);
    h.Answer("2");
    h.platform.Idle(1.5).Press(kF2).Idle(0.5).Type("3\r").Idle(1).Type(" ").Idle(1).Type("\t\r");
    h.RunExercise();
    EXPECT_EQ(h.Speaker().said,
              (std::vector<std::string>{"Calcule vite. combien plusse combien égal cinq?",
                                        "deux plusse combien égal cinq?"}));
}

// A timed blank, the voice taking four seconds to read: the countdown box,
// every half second, and when the blank ran out.
struct TimedRun {
    std::vector<std::string> numbers, under;  // rows 6 and 7 of the box
    double endedAt = 0;
    std::vector<std::string> said;
};
TimedRun PlayTimed(const std::function<void(HeadlessPlatform&)>& script) {
    ReadAloudHarness h;
    h.Speaker().secondsPerText = 4;
    TimedRun r;
    h.Load({"#1", "T7", "Calcule vite.", "$E", "3 + ░ = 5", "$R", "5", "1", "2"});
    const auto look = [&] {
        r.numbers.push_back(h.Cells(6, 71, 6));
        r.under.push_back(h.Cells(7, 71, 6));
    };
    for (int i = 0; i < 4; ++i) h.platform.Idle(0.5).Then(look);
    script(h.platform);
    for (int i = 0; i < 30; ++i) h.platform.Idle(0.5).Then(look);
    h.PlayFillIn(5);
    r.endedAt = h.platform.Clock();
    r.said = h.Speaker().said;
    return r;
}

// From the read-aloud key to the voice's end the countdown stands still and
// says so; then it goes on from where it stood, so the blank runs out as
// much later as the voice read.
TEST(ReadAloud, TheCountdownStandsStillWhileTheVoiceReads) {
    const TimedRun quiet = PlayTimed([](HeadlessPlatform&) {});
    const TimedRun spoken = PlayTimed([](HeadlessPlatform& p) { p.Press(kF2); });
    ASSERT_EQ(spoken.said.size(), 1u);
    EXPECT_NEAR(spoken.endedAt - quiet.endedAt, 4.0, 0.2);
    ASSERT_GE(spoken.numbers.size(), 16u);
    EXPECT_EQ(quiet.numbers[3], "   3  ");  // two seconds in
    // The half-second looks 5 to 11 fall within the four seconds of the voice.
    for (size_t i = 5; i <= 11; ++i) {
        EXPECT_EQ(spoken.numbers[i], "   3  ") << i;
        EXPECT_EQ(spoken.under[i], " pause") << i;
    }
    EXPECT_EQ(spoken.under[13], "      ");
    EXPECT_EQ(spoken.numbers[15], quiet.numbers[7]);  // then it counts as it would have
}

// A key stops the voice as ever, and the countdown goes on at once: only the
// second the voice read is given back.
TEST(ReadAloud, AKeyStopsTheVoiceAndTheCountdownGoesOn) {
    const TimedRun quiet = PlayTimed([](HeadlessPlatform&) {});
    const TimedRun stopped = PlayTimed([](HeadlessPlatform& p) { p.Press(kF2).Idle(1).Type("4"); });
    EXPECT_NEAR(stopped.endedAt - quiet.endedAt, 1.0, 0.2);
}

TEST(ReadAloud, AnUnattendedPageSaysNothingAndARealKeySpeaksAtOnce) {
    ReadAloudHarness h;
    h.g.ui.IdleDelay1 = 10;
    h.g.ui.IdleDelay2 = 30;  // the field would answer by itself 30 s into the idle state
    IdleArmFirst(h.g.ui);
    bool idleBefore = false;
    size_t saidBefore = 1;
    h.platform.Idle(11).Then([&] {
        idleBefore = h.g.ui.IdleFlag;
        saidBefore = h.Speaker().said.size();
    });
    h.platform.Press(kF2).Idle(1).Type("1\r").Idle(1).Type(" ").Idle(1).Type("\t\r");
    h.RunExercise();
    EXPECT_TRUE(idleBefore);
    EXPECT_EQ(saidBefore, 0u);
    EXPECT_EQ(h.Speaker().said, std::vector<std::string>{ReadAloudHarness::kChoiceSpeech});
    // The key ended the idle state: the answer that followed was the pupil's, and counted.
    EXPECT_EQ(h.g.records.Results.Scores[1][1], 10);
}

TEST(ReadAloud, WithoutAVoiceTheKeyBeepsAndNothingElseChanges) {
    ReadAloudHarness h;
    h.Speaker().voice = false;
    std::string statement;
    h.platform.Idle(1).Press(kF2).Then([&] { statement = h.Trimmed(10); });
    h.platform.Idle(1).Type("1\r").Idle(1).Type(" ").Idle(1).Type("\t\r");
    h.RunExercise();
    EXPECT_EQ(h.Speaker().Count(RecordingSpeaker::Sound::kBeep), 1);
    EXPECT_TRUE(h.Speaker().said.empty());
    EXPECT_NE(statement.find("Combien font 2 + 3 ?"), std::string::npos);
    EXPECT_EQ(h.g.records.Results.Scores[1][1], 10);
}

TEST(ReadAloud, TheFreeUseSaysItsPrompt) {
    ReadAloudHarness h;
    h.g.nav.Exercise.Subject = 3;
    h.g.nav.Exercise.Chapter = 3;
    h.g.nav.Exercise.ChapterTitle = "C. Libre usage";
    h.platform.Idle(1).Press(kF2).Idle(1).Type("\x1B");
    h.RunExercise();
    EXPECT_EQ(h.Speaker().said,
              std::vector<std::string>{"Libre usage. Appuie sur Échap pour arrêter..."});
}

// Between two calculations of the free use the key still says its prompt,
// and the wait for a key goes on.
TEST(ReadAloud, TheFreeUseSaysItsPromptBetweenCalculations) {
    ReadAloudHarness h;
    h.g.nav.Exercise.Subject = 3;
    h.g.nav.Exercise.Chapter = 3;
    h.g.nav.Exercise.ChapterTitle = "C. Libre usage";
    std::string promptAfterKey;
    h.platform.Idle(1).Type("2+3=").Idle(1).Press(kF2).Idle(1).Then(
        [&] { promptAfterKey = h.Trimmed(24); });
    h.platform.Type(" ").Idle(1).Type("\x1B");
    h.RunExercise();
    EXPECT_EQ(h.Speaker().said,
              std::vector<std::string>{"Libre usage. Appuie sur Échap pour arrêter..."});
    EXPECT_NE(promptAfterKey.find("Appuyez sur une touche"), std::string::npos) << promptAfterKey;
}

}  // namespace
}  // namespace kamix
