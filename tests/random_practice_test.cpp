// Random practice on the shipped course: the draws, free use in the middle
// of it, and the stop button.
#include <gtest/gtest.h>

#include "exercises/random_practice.h"
#include "main/files/text_bank.h"
#include "platform/cp437.h"
#include "tests/harness.h"
#include "toolkit/random.h"
#include "toolkit/screen.h"

namespace kamix {
namespace {

// The first subject, exercise and chapter random practice draws when it
// starts at `clock`.
struct Draw {
    int subject, exercise, chapter;
};
Draw FirstDraw(double clock) {
    test::ScratchDir dir;
    HeadlessPlatform p(dir.Path(), clock);
    Globals g(p);
    Randomize(g);
    const int subject = RandomBelow(g, 3) + 1;
    const int exercise = RandomBelow(g, 10) + 1;
    const int chapter = RandomBelow(g, subject == 3 ? 3 : 10) + 1;
    return {subject, exercise, chapter};
}

// The first start time from 9:00 at which the first draw is as wanted.
template <typename Wanted>
double StartWhere(Wanted wanted) {
    for (double clock = 9 * 3600.0;; clock += kClockTick) {
        if (wanted(FirstDraw(clock))) return clock;
    }
}

bool FreeUse(const Draw& d) { return d.subject == 3 && d.chapter == 3; }

TEST(RandomPractice, FreeUseIsFollowedByTheNextExerciseAtOnce) {
    test::ScratchDir dir;
    test::ShipCourse(dir);
    HeadlessPlatform platform(dir.Path(), StartWhere(FreeUse));
    Globals g(platform);
    LoadTextBank(g);
    ApplyColourScheme(g);
    IdleArmFirst(g);
    const std::string keypadTop = "╔═══════════════════╗";
    platform.Idle(0.5).Then([&] {
        EXPECT_TRUE(g.RandomMode);
        EXPECT_EQ(g.Subject, 3);
        EXPECT_EQ(g.Chapter, 3);
        EXPECT_NE(platform.Row(8).find(keypadTop), std::string::npos);  // free use's keypad
    });
    platform.Press("\x1B");
    platform.Idle(0.3).Then([&] {
        EXPECT_TRUE(g.RandomMode);
        EXPECT_FALSE(g.Subject == 3 && g.Chapter == 3 && g.ExerciseType == 5);
        EXPECT_EQ(platform.Text().find(Cp437FromUtf8("Que veux-tu faire")), std::string::npos);
        EXPECT_NE(platform.Row(2).find("Exercice"), std::string::npos);
    });
    Place next = Place::kEnd;
    EXPECT_TRUE(test::RunUntilScriptEnds([&] { next = RandomPractice(g); }));
    EXPECT_EQ(g.Attempts[23][g.RunColumn], 0);  // free use is never counted
}

TEST(RandomPractice, TheStopButtonEndsAtTheMainScreen) {
    test::ScratchDir dir;
    test::ShipCourse(dir);
    HeadlessPlatform platform(
        dir.Path(), StartWhere([](const Draw& d) { return !FreeUse(d) && d.exercise < 10; }));
    Globals g(platform);
    LoadTextBank(g);
    ApplyColourScheme(g);
    IdleArmFirst(g);
    // Escape leaves the activity; a key after the closing line; then, from
    // the default "Suivant", back to "Arrêter".
    platform.Idle(0.5).Press("\x1B").Idle(0.5).Press(" ").Idle(0.5);
    platform.Press(ExtendedKey(scan::kHome)).Press(ExtendedKey(scan::kHome)).Press("\r");
    Place next = Place::kEnd;
    EXPECT_FALSE(test::RunUntilScriptEnds([&] { next = RandomPractice(g); }));
    EXPECT_EQ(next, Place::kMainScreen);
    EXPECT_FALSE(g.RandomMode);
}

}  // namespace
}  // namespace kamix
