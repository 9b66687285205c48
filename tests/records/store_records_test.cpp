// The records saved and loaded through a store that is no folder of this
// computer: what a save promises (the pupil's run, the roster, the journal,
// and nothing changed when it fails) holds whatever keeps the class folder.
#include <gtest/gtest.h>

#include <memory>

#include "platform/files.h"
#include "platform/memory_store.h"
#include "records/records.h"

namespace kamix {
namespace {

// A run of `pupil` with `attempts` tries of the first exercise.
Records RunOf(const FileStore& files, const std::string& pupil, int16_t attempts) {
    Records records;
    records.Roster = LoadRoster(files);
    records.PupilName = pupil;
    records.RosterAdditions.push_back(pupil);
    LoadResults(files, pupil, records.Results);
    records.Results.Attempts[1][records.Results.RunColumn] = attempts;
    records.Results.Scores[1][records.Results.RunColumn] = 1;
    records.Results.ResultsDirty = true;
    JournalEntry entry;
    entry.pupil = pupil;
    entry.right = true;
    records.Journal.Add(entry);
    return records;
}

TEST(StoredRecords, ARunSavedInMemoryReadsBackAsOnDisk) {
    auto store = std::make_shared<MemoryStore>();
    const FileStore files(store);
    store->Put("prenom.dat", "ANNE\r\n");  // a teacher's file, in another case
    Records first = RunOf(files, "ZOE", 2);
    ASSERT_EQ(SaveRun(files, first), kFileOk);
    Records second = RunOf(files, "ZOE", 3);
    EXPECT_EQ(second.Results.Attempts[1][1], 2);  // the first run, read back
    ASSERT_EQ(SaveRun(files, second), kFileOk);

    EXPECT_EQ(files.Names(), (std::vector<std::string>{"JOURNAL.CSV", "ZOE.BIL", "prenom.dat"}));
    const auto results = ReadResultsFile(*store->Bytes("ZOE.BIL"));
    ASSERT_TRUE(results.ok());
    EXPECT_EQ(results->Attempts[1][1], 2);
    EXPECT_EQ(results->Attempts[1][2], 3);
    EXPECT_EQ(LoadRoster(files)[1], "ZOE");
    EXPECT_EQ(LoadRoster(files)[2], "ANNE");
    const std::string journal = *store->Bytes("JOURNAL.CSV");
    EXPECT_EQ(SplitLines(journal).size(), 3u);  // the header and one line a run
    EXPECT_EQ(journal.rfind(JournalHeader(), 0), 0u);
}

// A disk that refuses every change: the save says so and which file
// failed, every file stays as it was, and the run waits whole for the next
// save, which then writes it all.
TEST(StoredRecords, ASaveThatCannotBeMadeChangesNothingAndKeepsTheRun) {
    auto store = std::make_shared<MemoryStore>();
    const FileStore files(store);
    store->Put("PRENOM.DAT", "ANNE\r\n");
    Records run = RunOf(files, "ZOE", 2);
    store->FailChanges(kFileDiskFull);
    SaveFailure failure;
    EXPECT_EQ(SaveRun(files, run, &failure), kFileDiskFull);
    EXPECT_EQ(failure.file, "ZOE.BIL");
    EXPECT_FALSE(failure.resultsSaved);
    EXPECT_EQ(files.Names(), std::vector<std::string>{"PRENOM.DAT"});
    EXPECT_EQ(store->Bytes("PRENOM.DAT"), "ANNE\r\n");
    EXPECT_EQ(run.RosterAdditions, std::vector<std::string>{"ZOE"});
    EXPECT_EQ(run.Journal.unsaved.size(), 1u);

    store->FailChanges(kFileOk);
    ASSERT_EQ(SaveRun(files, run), kFileOk);
    EXPECT_EQ(ReadResultsFile(*store->Bytes("ZOE.BIL"))->Attempts[1][1], 2);
    EXPECT_EQ(LoadRoster(files)[1], "ZOE");
    EXPECT_TRUE(store->Bytes("JOURNAL.CSV").has_value());
    EXPECT_TRUE(run.Journal.unsaved.empty());
}

// Another program's save under way: this one waits for the store's
// patience, then gives up and writes nothing.
TEST(StoredRecords, ASaveWaitsForTheLockThenGivesUp) {
    auto store = std::make_shared<MemoryStore>();
    const FileStore files(store, 0.05);
    FolderLock other;
    ASSERT_EQ(files.Lock(other), kFileOk);
    Records run = RunOf(files, "ZOE", 1);
    SaveFailure failure;
    EXPECT_EQ(SaveRun(files, run, &failure), kFileLockHeld);
    EXPECT_EQ(failure.file, FileStore::kLockFile);
    EXPECT_TRUE(files.Names().empty());
    other = FolderLock();
    EXPECT_EQ(SaveRun(files, run), kFileOk);
}

}  // namespace
}  // namespace kamix
