// One class folder shared by several programs (PCs on a network share, the
// same pupil on two of them): the folder's lock, the results and the roster
// merged under it, the one results file of each pupil and its name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "main/quit.h"
#include "platform/cp437.h"
#include "records/records.h"
#include "tests/harness.h"
#include "toolkit/endings.h"

namespace kamix {
namespace {

using Clock = std::chrono::steady_clock;

// A run whose chapter `row` was tried `attempts` times.
RunValues RunOf(int row, int16_t attempts) {
    RunValues run;
    run.Scores[0] = 1;
    run.Scores[static_cast<size_t>(row)] = static_cast<int16_t>(10 * attempts);
    run.Attempts[static_cast<size_t>(row)] = attempts;
    return run;
}

RunValues Column(const ResultTable& t, int c) {
    return ColumnValues(t, c);
}

ResultTable WithRuns(std::initializer_list<RunValues> runs) {
    ResultTable t;
    int c = 1;
    for (const auto& run : runs) {
        for (size_t row = 0; row <= 50; ++row) {
            t.Scores[row][c] = run.Scores[row];
            t.Attempts[row][c] = run.Attempts[row];
        }
        ++c;
    }
    return t;
}

TEST(MergeRun, PutsTheRunIntoItsOwnColumnWhereverItIsNow) {
    struct Case {
        const char* what;
        ResultTable file;
        std::optional<WrittenRun> written;
        int column;
    };
    const RunValues mine = RunOf(3, 1), other = RunOf(4, 2), old = RunOf(5, 1);
    const Case cases[] = {
        {"first save, empty file", {}, std::nullopt, 1},
        {"first save, a run already there", WithRuns({old}), std::nullopt, 2},
        {"again, in its column", WithRuns({old, mine}), WrittenRun{2, mine}, 2},
        {"moved left by another program", WithRuns({mine, other}), WrittenRun{2, mine}, 1},
        {"dropped by five newer runs", WithRuns({old, old, old, old, old}), WrittenRun{3, mine}, 5},
        {"its column preferred to a twin", WithRuns({mine, mine}), WrittenRun{2, mine}, 2},
    };
    for (const auto& c : cases) {
        ResultTable table = c.file;
        const RunValues now = RunOf(3, 2);
        EXPECT_EQ(MergeRun(table, now, c.written), c.column) << c.what;
        EXPECT_EQ(Column(table, c.column), now) << c.what;
    }
}

// The same pupil on two PCs at once: both load the same file and reserve
// the same column; each save keeps the other's run, each in its column.
TEST(MergeRun, TheSamePupilOnTwoPcsAtOnceKeepsBothRuns) {
    const ResultTable start = WithRuns({RunOf(1, 1)});
    ResultTable file = start;
    std::optional<WrittenRun> a, b;
    auto save = [&](std::optional<WrittenRun>& written, const RunValues& run) {
        const int column = MergeRun(file, run, written);
        written = WrittenRun{static_cast<int16_t>(column), Column(file, column)};
    };
    for (int16_t round = 1; round <= 3; ++round) {
        save(a, RunOf(2, round));
        save(b, RunOf(3, round));
    }
    EXPECT_EQ(Column(file, 1), RunOf(1, 1));  // the earlier run stays
    EXPECT_EQ(Column(file, 2), RunOf(2, 3));
    EXPECT_EQ(Column(file, 3), RunOf(3, 3));
    EXPECT_EQ(file.Scores[0][4], 0);
}

// A program's results and roster saved the way a quit saves them.
struct Pc {
    explicit Pc(const test::ScratchDir& dir) : files(dir.Path()) {}
    void Choose(const std::string& name, bool typed) {
        records.PupilName = name;
        if (typed) records.RosterAdditions.push_back(name);
        LoadResults(files, name, records.Results);
    }
    void Finish(int row) {
        auto& r = records.Results;
        r.Attempts[static_cast<size_t>(row)][r.RunColumn] += 1;
        r.ResultsDirty = true;
    }
    int Save() { return SaveRun(files, records); }
    FileStore files;
    Records records;
};

TEST(SharedFolder, ANameAnotherPcAddedStaysAndOursGoesOnTop) {
    test::ScratchDir dir;
    dir.Write("PRENOM.DAT", RosterFileText(DefaultRoster()));
    Pc one(dir), two(dir);
    one.records.Roster = two.records.Roster = LoadRoster(one.files);
    one.Choose("ZOE", true);
    two.Choose("MAX", true);
    one.Finish(1);
    two.Finish(1);
    ASSERT_EQ(one.Save(), 0);
    ASSERT_EQ(two.Save(), 0);
    const Roster expected = {"",         "MAX",        "ZOE", "ORLANDIE", "GALVERIN",
                             "MARVELIN", "AURELIANNE", "",    "",         ""};
    EXPECT_EQ(*ReadRoster(dir.Read("PRENOM.DAT")), expected);
    EXPECT_EQ(two.records.Roster, expected);  // the roster shown from now on
    ASSERT_EQ(one.Save(), 0);                 // a later save adds nothing twice
    EXPECT_EQ(*ReadRoster(dir.Read("PRENOM.DAT")), expected);
}

// The roster shown after a save is the one saved: with the names that
// another PC added meanwhile.
TEST(SharedFolder, AfterAChangeOfPupilTheListShowsTheOtherPcsNames) {
    test::Program p;
    p.StartAs("LEA");
    p.Check([&] {
        p.g.records.Results.ResultsDirty = true;  // as after a finished exercise
        Roster other = DefaultRoster();
        AddToRoster(other, "MAX");  // saved by another PC
        p.dir.Write("PRENOM.DAT", RosterFileText(other));
    });
    p.platform.Type("O")
        .Press(Key::Char(key::kEnter))
        .Type("U")
        .Press(Key::Char(key::kEnter));                                    // another pupil: saves
    p.platform.Press(Key::Char(key::kTab)).Press(Key::Char(key::kEnter));  // the list
    p.Check([&] {
        EXPECT_TRUE(p.Shows("  LEA"));
        EXPECT_TRUE(p.Shows("  MAX"));
        EXPECT_EQ(p.g.records.Roster[1], "LEA");
        EXPECT_EQ(p.g.records.Roster[2], "MAX");
    });
    p.Run();
}

TEST(SharedFolder, TheSamePupilOnTwoPcsGetsBothRuns) {
    test::ScratchDir dir;
    Pc one(dir), two(dir);
    one.Choose("LEA", true);
    two.Choose("LEA", false);
    for (int round = 0; round < 3; ++round) {
        one.Finish(1);
        two.Finish(2);
        ASSERT_EQ(one.Save(), 0);
        ASSERT_EQ(two.Save(), 0);
    }
    const auto file = ReadResultsFile(dir.Read("LEA.BIL"));
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file->Attempts[1][1], 3);  // the first PC's run
    EXPECT_EQ(file->Attempts[2][2], 3);  // the second's, in a column of its own
    EXPECT_EQ(file->Scores[0][3], 0);
}

TEST(SharedFolder, ALockHeldTooLongFailsTheSaveAndOverwritesNothing) {
    test::ScratchDir dir;
    dir.Write("PRENOM.DAT", RosterFileText(DefaultRoster()));
    FolderLock held;
    ASSERT_EQ(FileStore(dir.Path()).Lock(held), 0);
    Pc pc(dir);
    pc.files = FileStore(dir.Path(), 0.3);
    pc.Choose("ZOE", true);
    pc.Finish(1);
    const auto start = Clock::now();
    EXPECT_EQ(pc.Save(), kFileLockHeld);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_FALSE(dir.Exists("ZOE.BIL"));
    EXPECT_EQ(dir.Read("PRENOM.DAT"), RosterFileText(DefaultRoster()));
    EXPECT_TRUE(held.Held());
    held = FolderLock();  // released: the save goes through
    EXPECT_EQ(pc.Save(), 0);
    EXPECT_TRUE(dir.Exists("ZOE.BIL"));
    EXPECT_TRUE(dir.Exists(FileStore::kLockFile));  // never removed
}

TEST(SharedFolder, TheLockFileIsForWhoeverMayWriteTheFolder) {
    test::ScratchDir dir;
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::group_write,
                                 std::filesystem::perm_options::add);
    FolderLock lock;
    ASSERT_EQ(FileStore(dir.Path()).Lock(lock), 0);
    struct stat info {};
    ASSERT_EQ(stat((dir.Path() / FileStore::kLockFile).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0660u);
    // A link planted as the lock file is not followed.
    test::ScratchDir other;
    other.Write("victim", "x");
    std::filesystem::create_symlink(other.Path() / "victim", other.Path() / FileStore::kLockFile);
    FolderLock refused;
    EXPECT_NE(FileStore(other.Path()).Lock(refused), 0);
    EXPECT_EQ(other.Read("victim"), "x");
}

TEST(ResultsFile, NamesInPlainAsciiAndWhole) {
    const std::pair<std::string, std::string> cases[] = {
        {"ANNE", "ANNE"},           {Cp437("élodie"), "ELODIE"},
        {"ALEXANDRE", "ALEXANDRE"}, {"ALEXANDRA", "ALEXANDRA"},
        {"JErOme", "JEROME"},       {Cp437("zoë"), "ZOE"},
        {Cp437("zoï"), "ZOI"},      {Cp437("ÉVA Ça"), "EVA_CA"},
        {"a/b c.d", "A_B_C_D"},     {std::string(70, 'A'), std::string(64, 'A')},
    };
    for (const auto& [name, base] : cases) EXPECT_EQ(ResultsFileBase(name), base) << name;
}

// Files written by earlier versions: the eight-letter file of a long name,
// and the raw code-page name of a hand-written accented name, are read once;
// the save writes the pupil's own file and leaves the old one to the others
// who shared it.
TEST(ResultsFile, AnEarlierFileIsReadOnceAndTheSaveWritesTheOwnName) {
    const std::pair<std::string, std::string> cases[] = {
        {"ALEXANDRE", "ALEXANDR.BIL"},
        {Cp437("élodie"), Cp437("élodie") + ".BIL"},
        {Cp437("zoë"), "zo_.BIL"},  // the name with its case, ë not yet made plain
    };
    for (const auto& [name, earlier] : cases) {
        test::ScratchDir dir;
        Pc pc(dir);
        const std::string before = ResultsFileText(WithRuns({RunOf(1, 4)}));
        dir.Write(earlier, before);
        pc.Choose(name, false);
        EXPECT_EQ(pc.records.Results.RunColumn, 2) << earlier;
        pc.Finish(2);
        ASSERT_EQ(pc.Save(), 0);
        const auto own = ReadResultsFile(dir.Read(ResultsFileBase(name) + ".BIL"));
        ASSERT_TRUE(own.ok()) << earlier;
        EXPECT_EQ(own->Attempts[1][1], 4) << earlier;  // the history came along
        EXPECT_EQ(own->Attempts[2][2], 1) << earlier;
        EXPECT_EQ(dir.Read(earlier), before) << earlier;
        pc.Choose(name, false);  // from now on its own file
        EXPECT_EQ(pc.records.Results.RunColumn, 3) << earlier;
    }
}

// Two files whose names differ only in case: the one written last is the
// pupil's, read and written from now on; the other is kept as .BAK.
TEST(ResultsFile, OfTwoNamesDifferingInCaseTheNewerIsReadAndWritten) {
    test::ScratchDir dir;
    const ResultTable older = WithRuns({RunOf(1, 1)}), newer = WithRuns({RunOf(1, 1), RunOf(2, 2)});
    dir.Write("ANNE.BIL", ResultsFileText(older));
    dir.Write("anne.bil", ResultsFileText(newer));
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(dir.Path() / "ANNE.BIL", past);
    Pc pc(dir);
    pc.Choose("ANNE", false);
    EXPECT_EQ(pc.records.Results.RunColumn, 3);
    pc.Finish(3);
    ASSERT_EQ(pc.Save(), 0);
    const auto file = ReadResultsFile(dir.Read("anne.bil"));
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file->Attempts[2][2], 2);
    EXPECT_EQ(file->Attempts[3][3], 1);
    EXPECT_FALSE(dir.Exists("ANNE.BIL"));
    EXPECT_EQ(dir.Read("ANNE.BAK"), ResultsFileText(older));
    pc.Choose("ANNE", false);
    EXPECT_EQ(pc.records.Results.RunColumn, 4);  // the run just saved is there
}

}  // namespace
}  // namespace kamix
