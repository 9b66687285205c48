// Random practice on the shipped course: the draws, free use in the middle
// of it, and the stop button.
#include "exercises/random_practice.h"

#include <gtest/gtest.h>

#include "main/program.h"
#include "platform/cp437.h"
#include "records/text_bank.h"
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
    ProgramState g(p);
    Randomize(g.ui);
    const int subject = RandomBelow(g.ui, 3) + 1;
    const int exercise = RandomBelow(g.ui, 10) + 1;
    const int chapter = RandomBelow(g.ui, subject == 3 ? 3 : 10) + 1;
    return {subject, exercise, chapter};
}

// The first start time from 9:00 at which the first draw is as wanted.
template <typename Wanted>
double StartWhere(Wanted wanted) {
    for (double clock = 9 * 3600.0;; clock += kClockTick) {
        if (wanted(FirstDraw(clock))) return clock;
    }
}

bool FreeUse(const Draw& d) {
    return d.subject == 3 && d.chapter == 3;
}

TEST(RandomPractice, FreeUseIsFollowedByTheNextExerciseAtOnce) {
    test::ScratchDir dir;
    test::ShipCourse(dir);
    HeadlessPlatform platform(dir.Path(), StartWhere(FreeUse));
    ProgramState g(platform);
    g.records.TextBank = *LoadTextBank(platform.Files());
    ApplyColourScheme(g.ui);
    IdleArmFirst(g.ui);
    const std::string keypadTop = "╔═══════════════════╗";
    platform.Idle(0.5).Then([&] {
        EXPECT_TRUE(g.nav.Exercise.RandomMode);
        EXPECT_EQ(g.nav.Exercise.Subject, 3);
        EXPECT_EQ(g.nav.Exercise.Chapter, 3);
        EXPECT_NE(platform.Row(8).find(keypadTop), std::string::npos);  // free use's keypad
    });
    platform.Press(Key::Char(key::kEscape));
    platform.Idle(0.3).Then([&] {
        EXPECT_TRUE(g.nav.Exercise.RandomMode);
        EXPECT_FALSE(g.nav.Exercise.Subject == 3 && g.nav.Exercise.Chapter == 3 &&
                     g.records.Exercise.ExerciseType == ExerciseType::kFreeUse);
        EXPECT_EQ(platform.Text().find(Cp437FromUtf8("Que veux-tu faire")), std::string::npos);
        EXPECT_NE(platform.Row(2).find("Exercice"), std::string::npos);
    });
    EXPECT_TRUE(test::RunUntilScriptEnds([&] { RandomPractice(g.ui, g.records, g.nav.Exercise); }));
    EXPECT_EQ(g.records.Results.Attempts[23][g.records.Results.RunColumn],
              0);  // free use is never counted
}

TEST(RandomPractice, TheStopButtonEndsAtTheMainScreen) {
    test::ScratchDir dir;
    test::ShipCourse(dir);
    HeadlessPlatform platform(
        dir.Path(), StartWhere([](const Draw& d) { return !FreeUse(d) && d.exercise < 10; }));
    ProgramState g(platform);
    g.records.TextBank = *LoadTextBank(platform.Files());
    ApplyColourScheme(g.ui);
    IdleArmFirst(g.ui);
    // Escape leaves the activity; a key after the closing line; then, from
    // the default "Suivant", back to "Arrêter".
    platform.Idle(0.5)
        .Press(Key::Char(key::kEscape))
        .Idle(0.5)
        .Press(Key::Char(key::kSpace))
        .Idle(0.5);
    platform.Press(Key::Scan(scan::kHome))
        .Press(Key::Scan(scan::kHome))
        .Press(Key::Char(key::kEnter));
    Place next = Place::kEnd;
    EXPECT_FALSE(test::RunUntilScriptEnds([&] { next = RunPlace(g, Place::kRandomPractice); }));
    EXPECT_EQ(next, Place::kMainScreen);
    EXPECT_FALSE(g.nav.Exercise.RandomMode);
}

}  // namespace
}  // namespace kamix
