// The whole tutor on a class folder that no folder of this computer holds:
// it starts from the store's files and its save lands there, so that
// nothing above the file interface needs a folder of its own.
#include <gtest/gtest.h>

#include <memory>

#include "main/program.h"
#include "platform/memory_store.h"
#include "records/journal.h"
#include "records/results_file.h"
#include "records/roster.h"
#include "tests/harness.h"

namespace kamix {
namespace {

constexpr Key kEnter = Key::Char(key::kEnter), kTab = Key::Char(key::kTab);

TEST(StoredProgram, ARunStartsAndSavesInAStoreInMemory) {
    auto store = std::make_shared<MemoryStore>();
    store->Put("txt.dat", test::TestTextFile());  // the case a teacher's copy left
    store->Put("INI.DAT", "COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nNON\r\n");
    store->Put("CALC01.DAT", test::TenChoices());
    HeadlessPlatform platform{FileStore(store)};
    ProgramState g{platform};
    // A new pupil, CALCUL A's first exercise answered right, then the end.
    platform.Press(kEnter).Type("LEA").Press(kEnter);
    platform.Type("C").Press(kEnter).Press(kEnter).Press(kEnter).Idle(12).Type("1");
    platform.Press(kEnter).Idle(1).Type(" ").Idle(1).Press(kTab).Press(kEnter);
    platform.Type("Q").Press(kEnter).Press(kEnter);
    bool ended = false;
    test::RunUntilScriptEnds([&] {
        RunProgram(g);
        ended = true;
    });
    ASSERT_TRUE(ended);

    const auto results = ReadResultsFile(store->Bytes("LEA.BIL").value_or(""));
    ASSERT_TRUE(results.ok());
    EXPECT_EQ(results->Attempts[1][1], 1);
    EXPECT_EQ(ReadRoster(store->Bytes("PRENOM.DAT").value_or(""))->at(1), "LEA");
    const JournalRead journal = ReadJournal(store->Bytes(kJournalFile).value_or(""));
    ASSERT_EQ(journal.entries.size(), 1u);
    EXPECT_TRUE(journal.entries[0].right);
}

}  // namespace
}  // namespace kamix
