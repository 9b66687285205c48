// A save that the class folder refuses (a lock a pupil made unusable, a
// results file that cannot be replaced, a lock held too long) loses nothing:
// the run is kept in the user's own state folder, the pupil and the teacher
// are told, and the next start merges it into the folder.
#include "records/kept_aside.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "main/quit.h"
#include "platform/cp437.h"
#include "records/results_file.h"
#include "records/roster.h"
#include "tests/harness.h"
#include "toolkit/endings.h"

namespace kamix {
namespace {

namespace fs = std::filesystem;

// A run of ZOE that tried chapter 3 twice, and the name typed in it.
void FinishRun(Records& records) {
    records.PupilName = "ZOE";
    records.Results = {};
    records.Results.Scores[0][1] = 1;
    records.Results.Scores[3][1] = 20;
    records.Results.Attempts[3][1] = 2;
    records.Results.RunColumn = 1;
    records.Results.ResultsDirty = true;
    records.RosterAdditions = {"ZOE"};
    records.Journal = {};
    records.Journal.Add(
        {.year = 2026, .month = 12, .day = 14, .pupil = "ZOE", .chapter = 3, .computer = "poste"});
    records.Journal.Add(
        {.year = 2026, .month = 12, .day = 14, .pupil = "ZOE", .chapter = 3, .computer = "poste"});
}

// The class's journal lines of ZOE.
size_t JournalLinesOfZoe(const fs::path& dir) {
    const JournalRead read = ReadJournal(FileStore(dir).Read(kJournalFile, 100000).bytes);
    EXPECT_TRUE(read.skipped.empty());
    size_t lines = 0;
    for (const JournalEntry& e : read.entries) lines += e.pupil == "ZOE" ? 1 : 0;
    return lines;
}

// The number of runs of the pupil's file in `dir` that tried chapter 3 twice.
int RunsOfZoe(const fs::path& dir) {
    const auto table = ReadResultsFile(FileStore(dir).Read("ZOE.BIL", 10000).bytes);
    if (!table.ok()) return 0;
    int runs = 0;
    for (size_t c = 1; c <= 5; ++c) runs += table->Attempts[3][c] == 2 ? 1 : 0;
    return runs;
}

TEST(KeptAside, ARefusedSaveIsKeptToldAndMergedAtTheNextStart) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(const fs::path&)> plant;
        int runsSaved = 0;  // the results' save went through before the refusal
    };
    const Case cases[] = {
        {"a link as the lock", "KAMIX.LCK",
         [](const fs::path& at) { fs::create_symlink("/etc/passwd", at); }},
        {"a pipe as the lock", "KAMIX.LCK",
         [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }},
        {"a folder as the lock", "KAMIX.LCK", [](const fs::path& at) { fs::create_directory(at); }},
        // A folder is moved aside as a damaged results file is, unless its
        // backup's name is taken by another folder.
        {"a folder as the results file", "ZOE.BIL",
         [](const fs::path& at) {
             fs::create_directories(at / "x");
             fs::create_directories(at.parent_path() / "ZOE.BAK" / "x");
         }},
        // The results saved, the journal's lines wait aside.
        {"a folder as the journal", "JOURNAL.CSV",
         [](const fs::path& at) { fs::create_directory(at); }, 1},
    };
    for (const auto& c : cases) {
        test::Harness h;
        h.UseTestTexts();
        FinishRun(h.g.records);
        c.plant(h.dir.Path() / c.file);
        EXPECT_THROW(SaveResultsAndRoster(h.g.ui, h.g.records), FatalEnd) << c.what;
        const auto lines = h.platform.Screen().Transcript();
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_EQ(lines[0],
                  Cp437("Tes résultats sont gardés de côté : je les rangerai la prochaine fois."));
        EXPECT_EQ(lines[1].rfind(std::string(c.file) + " : ", 0), 0u) << c.what << ": " << lines[1];
        ASSERT_FALSE(h.platform.ExitNotes().empty()) << c.what;
        EXPECT_EQ(Cp437(h.platform.ExitNotes()[0]), lines[1]) << c.what;
        EXPECT_EQ(RunsOfZoe(h.dir.Path()), c.runsSaved) << c.what;

        // The pupil's mischief undone, the next start merges the run, once,
        // with its lines of the journal.
        fs::remove_all(h.dir.Path() / c.file);
        MergeRunsKeptAside(h.platform.Files());
        EXPECT_EQ(RunsOfZoe(h.dir.Path()), 1) << c.what;
        EXPECT_EQ(JournalLinesOfZoe(h.dir.Path()), 2u) << c.what;
        EXPECT_EQ(LoadRoster(h.platform.Files())[1], "ZOE") << c.what;
        MergeRunsKeptAside(h.platform.Files());
        EXPECT_EQ(RunsOfZoe(h.dir.Path()), 1) << c.what;
        EXPECT_EQ(JournalLinesOfZoe(h.dir.Path()), 2u) << c.what;
        const auto aside = OpenKeptAside(h.platform.Files(), false);
        ASSERT_TRUE(aside.has_value());
        EXPECT_FALSE(HasKeptRuns(*aside)) << c.what;
    }
}

// Two runs kept while another program held the lock: both wait, kept, until
// a start finds the lock free, and then both arrive, each in its column.
TEST(KeptAside, RunsKeptWhileTheLockIsHeldWaitForItAndAllArrive) {
    test::ScratchDir dir;
    const FileStore files(dir.Path(), 0.1);
    const auto aside = OpenKeptAside(files, true);
    ASSERT_TRUE(aside.has_value());
    Records records;
    for (int run = 0; run < 2; ++run) {
        FinishRun(records);
        ASSERT_EQ(KeepRunAside(*aside, records, false), 0);
    }
    FolderLock held;
    ASSERT_EQ(FileStore(dir.Path()).Lock(held), 0);
    EXPECT_EQ(MergeKeptRuns(files, *aside), kFileLockHeld);
    EXPECT_TRUE(HasKeptRuns(*aside));
    held = FolderLock();
    ASSERT_EQ(MergeKeptRuns(files, *aside), 0);
    EXPECT_EQ(RunsOfZoe(dir.Path()), 2);
    EXPECT_EQ(JournalLinesOfZoe(dir.Path()), 4u);
    EXPECT_FALSE(HasKeptRuns(*aside));
}

// The kept runs are the user's alone: the state folder is made 0700, and
// one that is not the user's own (or not a folder) is not used.
TEST(KeptAside, TheStateFolderIsPrivate) {
    test::ScratchDir dir;
    const auto aside = OpenKeptAside(FileStore(dir.Path()), true);
    ASSERT_TRUE(aside.has_value());
    struct stat info {};
    ASSERT_EQ(::stat(aside->Dir().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_NE(aside->Read("DOSSIER.TXT", 1000).bytes.find(dir.Path().filename().string()),
              std::string::npos);
    test::ScratchDir other;
    fs::remove_all(aside->Dir());
    fs::create_directory_symlink(other.Path(), aside->Dir());
    EXPECT_FALSE(OpenKeptAside(FileStore(dir.Path()), true).has_value());
}

}  // namespace
}  // namespace kamix
