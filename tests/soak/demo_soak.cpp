// The unattended demonstration over many virtual hours on the shipped
// course: no crash, no file written, and the heap flat once the first hour
// has passed. The blocks the program holds are counted by the operator new
// of this program; the virtual clock makes an hour take a fraction of a
// second, so `make test` runs the eight hours. KAMIX_SOAK_HOURS, in the
// environment of this test program alone, asks for more.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <new>
#include <vector>

#include "main/program.h"
#include "tests/harness.h"

namespace {

std::atomic<long> liveBlocks{0};

}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    ++liveBlocks;
    return p;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    --liveBlocks;
    std::free(p);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace kamix {
namespace {

int SoakHours() {
    const char* hours = std::getenv("KAMIX_SOAK_HOURS");
    return hours != nullptr ? std::max(2, std::atoi(hours)) : 8;
}

// The directory's files with their sizes.
std::map<std::string, uintmax_t> Files(const std::filesystem::path& dir) {
    std::map<std::string, uintmax_t> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        files[entry.path().filename().string()] = entry.file_size();
    }
    return files;
}

TEST(DemonstrationSoak, HoursUnattendedHoldNothingMoreThanTheFirst) {
    const int hours = SoakHours();
    test::ScratchDir dir;
    test::ShipCourse(dir);
    dir.Write("INI.DAT", "COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nNON\r\n");
    const auto filesBefore = Files(dir.Path());
    HeadlessPlatform platform(dir.Path());
    ProgramState g(platform);

    // The script is laid one hour at a time, at the end of the hour before,
    // so that it holds as many steps at every count.
    std::vector<long> blocks;  // at the end of each hour
    int minutesPractising = 0;
    std::function<void()> hour = [&] {
        for (int m = 0; m < 60; ++m) {
            platform.Idle(60).Then([&] {
                if (g.nav.Exercise.RandomMode) ++minutesPractising;
            });
        }
        platform.Then([&] {
            blocks.push_back(liveBlocks.load());
            if (static_cast<int>(blocks.size()) < hours) hour();
        });
    };
    hour();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(test::RunUntilScriptEnds([&] { RunProgram(g); }));  // it never ended by itself
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    ASSERT_EQ(blocks.size(), static_cast<size_t>(hours));
    std::cout << hours << " virtual hours in " << seconds << " s; live blocks at each hour:";
    for (long b : blocks) std::cout << ' ' << b;
    std::cout << "; minutes in random practice: " << minutesPractising << "\n";
    EXPECT_GT(minutesPractising, hours * 30);  // the demonstration was playing exercises
    EXPECT_EQ(Files(dir.Path()), filesBefore);
    // After the first hour the program holds no more than it did then, give
    // or take what the screen of the moment holds (a few blocks: the
    // exercise's lines, a menu's).
    const long firstHour = blocks[0];
    for (size_t h = 1; h < blocks.size(); ++h) {
        EXPECT_LE(blocks[h], firstHour + 16) << "hour " << h + 1;
    }
}

}  // namespace
}  // namespace kamix
