// Saves that lose nothing: a program killed at any moment of a save leaves
// each file as it was or as the save made it, whole; and two programs that
// save into one class folder at the same moments lose no name of the
// roster and no run of a pupil. Both tests print their figures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "main/program.h"
#include "main/quit.h"
#include "platform/terminal/restore.h"
#include "records/records.h"
#include "tests/harness.h"
#include "toolkit/endings.h"

namespace kamix {
namespace {

using Clock = std::chrono::steady_clock;

// --- The kill test -------------------------------------------------------

// 1000 kills in all, in four shards that ctest runs side by side.
constexpr int kShards = 4;
constexpr int kKills = 1000 / kShards;
constexpr const char* kPupil = "KILLIAN";

// The child's n-th save: this run's column holds n in every chapter row, so
// that a column mixed from two saves shows.
void SetRun(PupilResults& r, int16_t n) {
    for (size_t row = 1; row <= 30; ++row) {
        r.Attempts[row][r.RunColumn] = n;
        r.Scores[row][r.RunColumn] = static_cast<int16_t>(n % 100);
    }
    r.ResultsDirty = true;
}

// Saves for ever as a new run of the pupil, a new name for the roster each
// time; ends (status 1) only when a save fails.
[[noreturn]] void SaveForEver(const FileStore& files, int child) {
    Records records;
    records.PupilName = kPupil;
    LoadResults(files, kPupil, records.Results);
    for (int16_t n = 1;; n = static_cast<int16_t>(n % 30000 + 1)) {
        SetRun(records.Results, n);
        records.RosterAdditions.push_back("K" + std::to_string(child) + "N" + std::to_string(n));
        if (SaveRun(files, records) != 0) _exit(1);
    }
}

using Columns = std::vector<RunValues>;

// The columns in use of a whole results file; nothing when the file is not
// one the child can have written (torn, mixed, not in its own form).
std::optional<Columns> WholeResults(const std::string& bytes) {
    const auto read = ReadResultsFile(bytes);
    if (!read.ok() || ResultsFileText(*read) != bytes) return std::nullopt;
    Columns columns;
    for (int c = 1; c <= 5 && read->Scores[0][c] == 1; ++c) {
        const RunValues run = ColumnValues(*read, c);
        for (size_t row = 1; row <= 50; ++row) {
            const int16_t n = row <= 30 ? run.Attempts[1] : 0;
            if (run.Attempts[row] != n || run.Scores[row] != (row <= 30 ? n % 100 : 0)) {
                return std::nullopt;
            }
        }
        columns.push_back(run);
    }
    return columns;
}

// `now` is what saves after `before` make: the last run rewritten, a run
// added, or a run added with the oldest dropped.
bool Follows(const Columns& before, const Columns& now) {
    auto same = [](auto a0, auto a1, auto b0) { return std::equal(a0, a1, b0); };
    if (now.empty()) return false;
    if (now.size() == before.size() && same(now.begin(), now.end() - 1, before.begin())) {
        return true;
    }
    if (now.size() == before.size() + 1 && same(before.begin(), before.end(), now.begin())) {
        return true;
    }
    return before.size() == 5 && now.size() == 5 &&
           same(before.begin() + 1, before.end(), now.begin());
}

// The roster whole: eight lines in its own form, the names before moved
// down under the new ones.
bool RosterFollows(const std::string& before, const std::string& now) {
    const auto read = ReadRoster(now);
    if (!read.ok() || RosterFileText(*read) != now) return false;
    if (before.empty() || now == before) return true;
    const Roster old = *ReadRoster(before);
    for (size_t added = 1; added <= 8; ++added) {
        if (read->at(added)[0] != 'K') return false;
        if (std::equal(read->begin() + 1 + added, read->begin() + 9, old.begin() + 1)) return true;
    }
    return false;
}

class KillShard : public testing::TestWithParam<int> {};

TEST_P(KillShard, AKillAtAnyMomentLeavesEachFileOldOrNewAndWhole) {
    test::ScratchDir dir;
    const FileStore files(dir.Path());
    // How long one save takes here: the kills fall over two saves' time.
    const auto start = Clock::now();
    const auto timed = test::RunInChild(
        [&] {
            Records r;
            r.PupilName = "TIMING";
            LoadResults(files, r.PupilName, r.Results);
            for (int16_t n = 1; n <= 20; ++n) {
                SetRun(r.Results, n);
                if (SaveRun(files, r) != 0) return 1;
            }
            return 0;
        },
        60);
    ASSERT_EQ(timed, 0);
    const auto saveTime = (Clock::now() - start) / 20;
    std::mt19937 random(static_cast<unsigned>(13 + GetParam()));
    std::uniform_int_distribution<long> delay(
        0, 2 * std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count());
    int kept = 0, replaced = 0, damaged = 0, failedSaves = 0;
    std::string results, roster = dir.Read("PRENOM.DAT");  // the timing's saves wrote it
    Columns columns;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) SaveForEver(files, kill);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        failedSaves += !WIFSIGNALED(status);
        const std::string nowResults = dir.Exists("KILLIAN.BIL") ? dir.Read("KILLIAN.BIL") : "";
        const std::string nowRoster = dir.Exists("PRENOM.DAT") ? dir.Read("PRENOM.DAT") : "";
        const auto nowColumns = nowResults.empty() ? Columns{} : WholeResults(nowResults);
        if (nowResults == results && nowRoster == roster) {
            ++kept;
        } else if (nowColumns && Follows(columns, *nowColumns) &&
                   RosterFollows(roster, nowRoster)) {
            ++replaced;
        } else {
            ++damaged;
            ADD_FAILURE() << "kill " << kill << ": results whole " << nowColumns.has_value()
                          << ", follow " << (nowColumns && Follows(columns, *nowColumns))
                          << ", roster follows " << RosterFollows(roster, nowRoster)
                          << "\nroster before:\n"
                          << roster << "roster now:\n"
                          << nowRoster;
        }
        results = nowResults;
        roster = nowRoster;
        if (nowColumns) columns = *nowColumns;
    }
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        leftovers += entry.path().filename().string().front() == '.';
    }
    std::cout << "shard " << GetParam() << ": kills: " << kKills << ", files old: " << kept
              << ", new: " << replaced << ", damaged: " << damaged
              << ", temporary files left by kills: " << leftovers << " (one save took "
              << std::chrono::duration<double, std::milli>(saveTime).count() << " ms)\n";
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(failedSaves, 0);
}

INSTANTIATE_TEST_SUITE_P(SaveDurability, KillShard, testing::Range(0, kShards));

// A file-size limit reached while saving (SIGXFSZ, which the program
// ignores) fails the write: the save says so, as for a full disk, and the
// temporary file is gone.
TEST(SaveDurability, AFileSizeLimitFailsTheSaveInsteadOfKillingTheProgram) {
    test::Harness h;
    h.g.records.TextBank[TextLine::kCannotSaveResults] = "Je n'arrive pas";
    h.g.records.TextBank[TextLine::kAskForHelp] = "Fin";
    h.g.records.PupilName = "ZOE";
    h.g.records.Results.ResultsDirty = true;
    const auto result = test::RunInChild(
        [&] {
            InstallTerminalSignals(-1);
            const rlimit limit{1000, 1000};  // a results file is about 4 KB
            setrlimit(RLIMIT_FSIZE, &limit);
            try {
                SaveResultsAndRoster(h.g.ui, h.g.records);
            } catch (const FatalEnd&) {
                const bool said = h.platform.Screen().Transcript() ==
                                  std::vector<std::string>{"Je n'arrive pas", "Fin"};
                std::vector<std::string> left;
                for (const auto& e : std::filesystem::directory_iterator(h.dir.Path())) {
                    left.push_back(e.path().filename().string());
                }
                const bool nothingLeft = left == std::vector<std::string>{FileStore::kLockFile};
                return said && nothingLeft ? 0 : 2;
            }
            return 1;
        },
        10);
    EXPECT_EQ(result, 0);
}

// --- Two programs, one folder ---------------------------------------------

constexpr int kRounds = 100;
constexpr int kDefaultNames = 4;

constexpr Key kEnter = Key::Char(key::kEnter), kTab = Key::Char(key::kTab),
              kDown = Key::Scan(scan::kDown);

std::string Name(char pc, int round) {
    return std::string(1, pc) + std::to_string(1000 + round).substr(1);
}

// A child's side of a meeting point: says it is there, waits for the word.
struct Meeting {
    int toParent, fromParent;
    void Meet() const {
        char byte = 'm';
        if (write(toParent, &byte, 1) != 1 || read(fromParent, &byte, 1) != 1) _exit(3);
    }
};

// One program of a PC: each round, a new pupil of its own, then a new
// pupil that both PCs type, each finishing an exercise of its chapter (A on
// one PC, B on the other) before the change of pupil saves. Both PCs save
// at the same moments: they meet before and after each save.
[[noreturn]] void RunPc(const test::ScratchDir& dir, char pc, int chapter, Meeting meeting) {
    HeadlessPlatform platform(dir.Path());
    platform.computerName = std::string("POSTE-") + pc;
    ProgramState g(platform);
    auto typeName = [&](const std::string& name) {
        platform.Press(kEnter).Type(name).Press(kEnter);  // a new name
    };
    auto finishAndSave = [&] {
        platform.Type("C").Press(kEnter);
        if (chapter == 2) platform.Press(kDown);
        platform.Press(kEnter).Press(kEnter).Idle(2).Type("1").Press(kEnter);
        platform.Idle(1).Type(" ").Idle(1).Press(kTab).Press(kEnter);  // stop
        platform.Type("O").Press(kEnter).Type("U");
        platform.Then([&] { meeting.Meet(); });
        platform.Press(kEnter).Idle(0.5).Then([&] { meeting.Meet(); });
    };
    for (int round = 1; round <= kRounds; ++round) {
        typeName(Name(pc, round));
        finishAndSave();
        typeName(Name('S', round));
        finishAndSave();
    }
    const bool scriptUsed = test::RunUntilScriptEnds([&] { RunProgram(g); });
    _exit(scriptUsed && platform.ScriptDone() ? 0 : 2);
}

// Waits for a byte from a child, at most 60 s.
bool Heard(int fd) {
    pollfd p{fd, POLLIN, 0};
    char byte = 0;
    return poll(&p, 1, 60000) > 0 && read(fd, &byte, 1) == 1;
}

// The names added at each save point, oldest first (the default roster
// first); the roster after a save point must hold every name of the newest
// points that fit in its eight places, and from the point that fits only
// in part, names of that point alone.
int NamesLost(const std::vector<std::vector<std::string>>& points, const Roster& roster) {
    std::set<std::string> shown;
    for (size_t k = 1; k <= 8; ++k) {
        if (!roster[k].empty()) shown.insert(roster[k]);
    }
    int lost = 0;
    size_t places = 8;
    for (auto point = points.rbegin(); point != points.rend() && places > 0; ++point) {
        size_t present = 0;
        for (const auto& name : *point) present += shown.count(name);
        const size_t expected = std::min(point->size(), places);
        lost += static_cast<int>(expected - std::min(present, expected));
        places -= expected;
    }
    return lost;
}

TEST(SaveDurability, TwoProgramsInOneFolderLoseNoNameAndNoRun) {
    test::ScratchDir dir;
    dir.Write("TXT.DAT", test::TestTextFile());
    dir.Write("INI.DAT", "COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nNON\r\n");
    dir.Write("CALC01.DAT", test::TenChoices());
    dir.Write("CALC02.DAT", test::TenChoices());
    struct Child {
        pid_t pid;
        int heard, tell;
    };
    std::vector<Child> children;
    for (const auto& [pc, chapter] : {std::pair{'P', 1}, std::pair{'Q', 2}}) {
        int up[2], down[2];
        ASSERT_EQ(pipe(up), 0);
        ASSERT_EQ(pipe(down), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) RunPc(dir, pc, chapter, {up[1], down[0]});
        close(up[1]);
        close(down[0]);
        children.push_back({pid, up[0], down[1]});
    }
    auto meet = [&] {
        bool all = true;
        for (const auto& c : children) all = Heard(c.heard) && all;
        for (const auto& c : children) all = write(c.tell, "g", 1) == 1 && all;
        return all;
    };
    const Roster defaults = DefaultRoster();
    std::vector<std::vector<std::string>> points = {
        {defaults.begin() + 1, defaults.begin() + 1 + kDefaultNames}};
    int namesLost = 0, savePoints = 0;
    for (int round = 1; round <= kRounds; ++round) {
        for (const auto& added :
             {std::vector{Name('P', round), Name('Q', round)}, std::vector{Name('S', round)}}) {
            ASSERT_TRUE(meet()) << "round " << round;  // both about to save
            ASSERT_TRUE(meet()) << "round " << round;  // both saved: the check, then on
            points.push_back(added);
            ++savePoints;
            const auto roster = ReadRoster(dir.Read("PRENOM.DAT"));
            ASSERT_TRUE(roster.ok());
            namesLost += NamesLost(points, *roster);
        }
    }
    for (const auto& c : children) {
        int status = 0;
        waitpid(c.pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a program's script";
    }
    // Each pupil's runs: one for a PC's own pupil, two for the shared one.
    int runsLost = 0;
    auto runs = [&](const std::string& pupil) {
        const auto read = ReadResultsFile(dir.Read(pupil + ".BIL"));
        std::set<int> chapters;
        for (int c = 1; read.ok() && c <= 5; ++c) {
            for (int chapter = 1; chapter <= 2; ++chapter) {
                if (read->Scores[0][c] == 1 && read->Attempts[chapter][c] == 1) {
                    chapters.insert(chapter);
                }
            }
        }
        return chapters;
    };
    for (int round = 1; round <= kRounds; ++round) {
        runsLost += runs(Name('P', round)).count(1) == 0;
        runsLost += runs(Name('Q', round)).count(2) == 0;
        runsLost += 2 - static_cast<int>(runs(Name('S', round)).size());
    }
    // The journal: a line for every exercise finished, from both programs.
    const JournalRead journal = ReadJournal(dir.Read(kJournalFile));
    std::map<std::string, int> linesOf;
    for (const JournalEntry& e : journal.entries) ++linesOf[e.pupil + "@" + e.computer];
    long journalLost = 0;
    for (int round = 1; round <= kRounds; ++round) {
        journalLost += linesOf[Name('P', round) + "@POSTE-P"] != 1;
        journalLost += linesOf[Name('Q', round) + "@POSTE-Q"] != 1;
        journalLost += linesOf[Name('S', round) + "@POSTE-P"] != 1;
        journalLost += linesOf[Name('S', round) + "@POSTE-Q"] != 1;
    }
    std::cout << "rounds: " << kRounds << ", save points: " << savePoints
              << " (two programs saving at once at each), names lost: " << namesLost
              << ", runs lost: " << runsLost << " of " << 4 * kRounds
              << ", journal lines: " << journal.entries.size() << ", lost: " << journalLost << "\n";
    EXPECT_EQ(namesLost, 0);
    EXPECT_EQ(runsLost, 0);
    EXPECT_EQ(journalLost, 0);
    EXPECT_EQ(journal.entries.size(), static_cast<size_t>(4 * kRounds));
    EXPECT_TRUE(journal.skipped.empty());
}

}  // namespace
}  // namespace kamix
