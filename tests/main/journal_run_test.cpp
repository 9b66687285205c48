// The lines that runs of the program add to the class's journal.
#include <gtest/gtest.h>

#include <array>

#include "records/journal.h"
#include "tests/harness.h"

namespace kamix {
namespace {

constexpr Key kEnter = Key::Char(key::kEnter), kTab = Key::Char(key::kTab);

// One exercise of CALCUL A, answered `answer`, then stop.
void PlayFirstExercise(test::Program& p, const char* answer) {
    p.platform.Type("C").Press(kEnter).Press(kEnter).Press(kEnter).Idle(12).Type(answer);
    p.platform.Press(kEnter).Idle(1).Type(" ").Idle(1).Press(kTab).Press(kEnter);
}

TEST(Journal, EveryExerciseFinishedInARunIsAddedWhenItIsSaved) {
    test::Program p;
    p.dir.Write("CALC01.DAT", test::TenChoices());
    p.platform.SetDate(2026, 12, 14);
    p.StartAs("LEA");
    PlayFirstExercise(p, "1");
    PlayFirstExercise(p, "2");  // the same exercise again, wrong this time
    p.Check([&] { EXPECT_FALSE(p.dir.Exists(kJournalFile)); });  // not before the save
    p.platform.Type("Q").Press(kEnter).Press(kEnter);
    EXPECT_TRUE(p.Run());
    const JournalRead read = ReadJournal(p.dir.Read(kJournalFile));
    EXPECT_TRUE(read.skipped.empty());
    ASSERT_EQ(read.entries.size(), 2u);
    const JournalEntry& first = read.entries[0];
    EXPECT_EQ(first.pupil, "LEA");
    EXPECT_EQ((std::array{first.year, first.month, first.day}), (std::array{2026, 12, 14}));
    EXPECT_EQ((std::array{first.subject, first.chapter, first.exercise}), (std::array{1, 1, 1}));
    EXPECT_TRUE(first.right);
    EXPECT_EQ(first.tries, 1);
    EXPECT_GE(first.seconds, 12);
    EXPECT_LE(first.seconds, 14);
    EXPECT_EQ(first.computer, "POSTE-1");
    EXPECT_FALSE(read.entries[1].right);
    EXPECT_EQ(read.entries[1].tries, 2);
}

}  // namespace
}  // namespace kamix
