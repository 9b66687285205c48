// A pipe, a device or a huge file where the program expects one of its data
// files: it is never waited on nor read in full; the program goes on as for
// a file it cannot read. Each case runs in a child process with a deadline
// and a memory bound, so that a fault hangs or floods only the child.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "main/program.h"
#include "main/quit.h"
#include "platform/devices.h"
#include "records/exercise_file.h"
#include "records/results_file.h"
#include "records/roster.h"
#include "records/settings.h"
#include "tests/harness.h"
#include "toolkit/endings.h"

namespace kamix {
namespace {

enum class Kind { kPipe, kZeroDevice, kHugeFile };

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::kPipe:
            return "a pipe";
        case Kind::kZeroDevice:
            return "a link to /dev/zero";
        case Kind::kHugeFile:
            return "a file of 3 GB";
    }
    return "";
}

void Plant(const test::ScratchDir& dir, const std::string& name, Kind kind) {
    const auto path = dir.Path() / name;
    switch (kind) {
        case Kind::kPipe:
            mkfifo(path.c_str(), 0644);
            break;
        case Kind::kZeroDevice:
            std::filesystem::create_symlink("/dev/zero", path);
            break;
        case Kind::kHugeFile:  // sparse: it takes no room
            dir.Write(name, "");
            std::filesystem::resize_file(path, 3ULL << 30);
            break;
    }
}

// What the program does with the planted file; 0 when it behaves.
struct Target {
    const char* file;
    std::function<int(test::Harness&)> check;
};

const Target kTargets[] = {
    {"TXT.DAT",
     [](test::Harness& h) {
         try {
             StartUp(h.g);
         } catch (const FatalEnd&) {
             return h.platform.Screen().Transcript().size() == 3 ? 0 : 2;  // the three lines
         }
         return 1;
     }},
    {"CALC01.DAT",
     [](test::Harness& h) {
         return LoadExercise(h.platform.Files(), "CALC", 1, 1, {}).ok() ? 1 : 0;
     }},
    {"PRENOM.DAT",
     [](test::Harness& h) { return LoadRoster(h.platform.Files()) == DefaultRoster() ? 0 : 1; }},
    {"INI.DAT",
     [](test::Harness& h) { return LoadSettings(h.platform.Files()).IdleDelay2 == 3 ? 0 : 1; }},
    {"ZOE.BIL",
     [](test::Harness& h) {
         h.g.records.PupilName = "ZOE";
         LoadResults(h.platform.Files(), "ZOE", h.g.records.Results);
         if (h.g.records.Results.RunColumn != 1) return 1;
         h.g.records.Results.ResultsDirty = true;
         SaveResultsAndRoster(h.g.ui, h.g.records);  // what stood there is kept as ZOE.BAK
         return SplitLines(h.dir.Read("ZOE.BIL")).size() == 510 && h.dir.Exists("ZOE.BAK") ? 0 : 2;
     }},
};

TEST(SpecialFiles, AreNeitherWaitedOnNorReadInFull) {
    for (const Kind kind : {Kind::kPipe, Kind::kZeroDevice, Kind::kHugeFile}) {
        for (const Target& target : kTargets) {
            test::Harness h;
            Plant(h.dir, target.file, kind);
            const auto result = test::RunInChild([&] { return target.check(h); }, 10, 512 << 20);
            EXPECT_EQ(result, 0) << target.file << " as " << KindName(kind)
                                 << (result ? "" : ": still running after 10 s");
        }
    }
}

TEST(SpecialFiles, APrinterFileThatIsAPipeIsNotReady) {
    test::ScratchDir dir;
    mkfifo((dir.Path() / "IMPRIME.TXT").c_str(), 0644);
    const auto result = test::RunInChild(
        [&] {
            auto printer = OpenPrinter(FileStore(dir.Path()));
            printer->SetDestination("IMPRIME.TXT");
            return printer->PrintLine("ligne") ? 1 : 0;
        },
        10);
    EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace kamix
