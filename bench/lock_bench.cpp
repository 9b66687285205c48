// How long N programs that quit at the same moment take to save, one after
// the other under the class folder's lock: each takes the lock, writes a
// results file the size of a pupil's (flushed to the disk, as a save is) and
// lets go. Prints, for 1, 2, 8 and 32 programs, the median and the 99th
// percentile of the time from the common start to each program's end, and
// the bound they should keep: 1.5 x N x one save.
// Usage: lock_bench [FOLDER]   (a scratch folder under /tmp by default)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"

namespace {

using Clock = std::chrono::steady_clock;

// A pupil's results file is about 3 KB.
const std::string kResults(3000, '1');

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One save: the lock, the file, the lock let go. False on a failure.
bool Save(const kamix::FileStore& files, int who) {
    kamix::FolderLock lock;
    if (files.Lock(lock) != 0) return false;
    return files.WriteAtomic("P" + std::to_string(who) + ".BIL", kResults) == 0;
}

// N programs started together; each one's time from the start to its end, in
// milliseconds, sorted.
std::vector<double> SaveAtOnce(const std::filesystem::path& folder, int n) {
    int go[2], done[2];
    if (::pipe(go) != 0 || ::pipe(done) != 0) return {};
    for (int who = 0; who < n; ++who) {
        if (::fork() == 0) {
            ::close(go[1]);
            char c;
            if (::read(go[0], &c, 1) != 1) ::_exit(1);  // all start when the pipe closes
            const auto start = Clock::now();
            const bool ok = Save(kamix::FileStore(folder), who);
            const double took = ok ? Millis(Clock::now() - start) : -1;
            ::_exit(::write(done[1], &took, sizeof took) == sizeof took ? 0 : 1);
        }
    }
    ::close(go[0]);
    ::close(done[1]);
    // Every child waits in read(); one byte each lets them all go.
    const std::string bytes(static_cast<size_t>(n), 'x');
    if (::write(go[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return {};
    std::vector<double> times;
    double took;
    while (::read(done[0], &took, sizeof took) == sizeof took) times.push_back(took);
    while (::wait(nullptr) > 0) {
    }
    ::close(go[1]);
    ::close(done[0]);
    std::sort(times.begin(), times.end());
    return times;
}

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const size_t k = std::min(
        sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5));
    return sorted[k];
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::temp_directory_path() /
                       ("kamix-lock-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // One save alone, the median of 20.
    std::vector<double> alone;
    for (int i = 0; i < 20; ++i) alone.push_back(SaveAtOnce(folder, 1).front());
    std::sort(alone.begin(), alone.end());
    const double one = Percentile(alone, 0.5);
    std::printf("one save: %.1f ms\n", one);
    std::printf("%8s %10s %10s %12s\n", "at once", "p50 ms", "p99 ms", "1.5xNxsave");
    bool kept = true;
    for (const int n : {1, 2, 8, 32}) {
        std::vector<double> all;
        for (int round = 0; round < (n < 8 ? 20 : 5); ++round) {
            const auto times = SaveAtOnce(folder, n);
            if (times.size() != static_cast<size_t>(n) || times.front() < 0) {
                std::printf("a save failed with %d at once\n", n);
                return 1;
            }
            all.insert(all.end(), times.begin(), times.end());
        }
        std::sort(all.begin(), all.end());
        const double bound = 1.5 * n * one;
        std::printf("%8d %10.1f %10.1f %12.1f\n", n, Percentile(all, 0.5), Percentile(all, 0.99),
                    bound);
        kept = kept && (n == 1 || Percentile(all, 0.99) <= bound);
    }
    if (argc <= 1) std::filesystem::remove_all(folder);
    return kept ? 0 : 1;
}
