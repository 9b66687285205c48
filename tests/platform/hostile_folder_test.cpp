// A class folder that other accounts may write: what one of them plants at a
// name (a link to another user's file, a pipe, a folder) is never read or
// written through, the folder is the one opened at the start whatever its
// path comes to name, and the lock appears whole to every account.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/files.h"
#include "tests/harness.h"

namespace kamix {
namespace {

namespace fs = std::filesystem;

// What a pupil may plant at a name of the folder.
struct Planted {
    const char* what;
    std::function<void(const fs::path& at, const fs::path& victim)> plant;
};

const Planted kPlanted[] = {
    {"a link to a file",
     [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
    {"a link to nowhere",
     [](const fs::path& at, const fs::path& victim) {
         fs::create_symlink(victim.parent_path() / "absent", at);
     }},
    {"a pipe",
     [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }},
    {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
};

TEST(HostileFolder, NothingPlantedAtADataFileIsReadThrough) {
    for (const auto& planted : kPlanted) {
        test::ScratchDir dir, elsewhere;
        elsewhere.Write("secret", "ANNE\r\nBOB\r\n");
        planted.plant(dir.Path() / "prenom.dat", elsewhere.Path() / "secret");
        FileStore files(dir.Path());
        const FileRead read = files.Read("PRENOM.DAT", 1000);  // any case
        EXPECT_EQ(read.error, kFilePathAccess) << planted.what;
        EXPECT_TRUE(read.bytes.empty()) << planted.what;
        EXPECT_FALSE(files.Exists("PRENOM.DAT")) << planted.what;
    }
}

// A file the program rewrites takes the place of a link or a pipe planted
// at its name; what the link pointed to stays as it was.
TEST(HostileFolder, ARewrittenFileReplacesALinkOrAPipeAtItsName) {
    for (const auto& planted : kPlanted) {
        if (std::string(planted.what) == "a folder") continue;
        test::ScratchDir dir, elsewhere;
        elsewhere.Write("secret", "keep");
        planted.plant(dir.Path() / "PRENOM.DAT", elsewhere.Path() / "secret");
        ASSERT_EQ(FileStore(dir.Path()).WriteAtomic("PRENOM.DAT", "new"), 0) << planted.what;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.Path() / "PRENOM.DAT")));
        EXPECT_EQ(dir.Read("PRENOM.DAT"), "new") << planted.what;
        EXPECT_EQ(elsewhere.Read("secret"), "keep") << planted.what;
    }
}

// The folder is opened once: a pupil who moves it away and puts a link to
// another folder at its path changes nothing for the running program.
TEST(HostileFolder, TheFolderIsTheOneOpenedFirst) {
    test::ScratchDir root, elsewhere;
    const fs::path folder = root.Path() / "classe", moved = root.Path() / "ailleurs";
    fs::create_directory(folder);
    FileStore files(folder);
    ASSERT_EQ(files.WriteAtomic("ANNE.BIL", "one"), 0);
    fs::rename(folder, moved);
    fs::create_directory_symlink(elsewhere.Path(), folder);
    ASSERT_EQ(files.WriteAtomic("ANNE.BIL", "two"), 0);
    EXPECT_EQ(files.Read("ANNE.BIL", 100).bytes, "two");
    EXPECT_FALSE(elsewhere.Exists("ANNE.BIL"));
    EXPECT_EQ(FileStore(moved).Read("ANNE.BIL", 100).bytes, "two");
}

TEST(HostileFolder, ALockThatIsNotARegularFileIsNeverUsed) {
    for (const auto& planted : kPlanted) {
        if (std::string(planted.what) == "a link to nowhere") continue;  // see below
        test::ScratchDir dir, elsewhere;
        elsewhere.Write("secret", "keep");
        planted.plant(dir.Path() / FileStore::kLockFile, elsewhere.Path() / "secret");
        FolderLock lock;
        EXPECT_EQ(FileStore(dir.Path(), 0.1).Lock(lock), kFilePathAccess) << planted.what;
        EXPECT_FALSE(lock.Held());
        EXPECT_EQ(elsewhere.Read("secret"), "keep");
    }
    // A link to where a file could be made: nothing is made there.
    test::ScratchDir dir, elsewhere;
    kPlanted[1].plant(dir.Path() / FileStore::kLockFile, elsewhere.Path() / "secret");
    FolderLock lock;
    EXPECT_EQ(FileStore(dir.Path(), 0.1).Lock(lock), kFilePathAccess);
    EXPECT_FALSE(fs::exists(elsewhere.Path() / "absent"));
}

// Runs `body` in a child process as the user `uid` of the group `gid`
// (by default a group of its own); its status.
int AsUser(uid_t uid, const std::function<int()>& body, gid_t gid = 0) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid != 0 ? gid : uid) != 0 ||
            ::setuid(uid) != 0) {
            ::_exit(90);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// Two accounts saving at the same moment in a new folder: the one that did
// not make the lock file never meets it half made (made, but not yet open to
// the others), so both take it in turn.
TEST(HostileFolder, TwoAccountsTakeANewLockInTurn) {
    if (::geteuid() != 0) GTEST_SKIP() << "two accounts need root to switch between them";
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        test::ScratchDir dir;
        fs::permissions(dir.Path(), fs::perms::all);
        const auto take = [&] {
            FolderLock lock;
            return FileStore(dir.Path(), 5).Lock(lock);
        };
        const pid_t other = ::fork();
        if (other == 0) ::_exit(AsUser(64001, take));
        const int mine = AsUser(64002, take);
        int status = 0;
        ::waitpid(other, &status, 0);
        ASSERT_EQ(mine, 0) << "round " << round;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
}

// The two ways a school shares a folder between accounts: a group's folder
// (setgid, so that every file belongs to the group) and a folder for
// everyone with the sticky bit. In both, each account replaces what the
// other wrote, and takes the lock the other made.
TEST(HostileFolder, GroupAndStickyFoldersTakeEveryAccountsSaves) {
    if (::geteuid() != 0) GTEST_SKIP() << "two accounts need root to switch between them";
    constexpr gid_t kClass = 64100;
    struct Shared {
        const char* what;
        fs::perms mode;
        gid_t group;
    };
    const Shared shared[] = {
        {"a group folder 2770", fs::perms::set_gid | fs::perms::owner_all | fs::perms::group_all,
         kClass},
        {"a group folder 2775",
         fs::perms::set_gid | fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
             fs::perms::others_exec,
         kClass},
        {"a sticky folder 1777", fs::perms::sticky_bit | fs::perms::all, 0},
    };
    for (const auto& folder : shared) {
        test::ScratchDir dir;
        ASSERT_EQ(::chown(dir.Path().c_str(), 0, kClass), 0);
        fs::permissions(dir.Path(), folder.mode);
        const auto save = [&](const char* text) {
            return [&dir, text] {
                const FileStore files(dir.Path(), 2);
                FolderLock lock;
                if (const int error = files.Lock(lock)) return 10 + error;
                return files.WriteAtomic("PRENOM.DAT", text) == 0 &&
                               files.Append("JOURNAL.CSV", "", text) == 0
                           ? 0
                           : 1;
            };
        };
        EXPECT_EQ(AsUser(64001, save("ANNE"), folder.group), 0) << folder.what;
        EXPECT_EQ(AsUser(64002, save("BOB"), folder.group), 0) << folder.what;
        EXPECT_EQ(dir.Read("PRENOM.DAT"), "BOB") << folder.what;
        EXPECT_EQ(AsUser(64001, save("CLEO"), folder.group), 0) << folder.what;
        EXPECT_EQ(dir.Read("PRENOM.DAT"), "CLEO") << folder.what;
        EXPECT_EQ(dir.Read("JOURNAL.CSV"), "ANNE\r\nBOB\r\nCLEO") << folder.what;
    }
}

}  // namespace
}  // namespace kamix
