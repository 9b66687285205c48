// A program in a pseudo-terminal of its own, as a terminal emulator runs it:
// the bytes it writes, when they come, and its process, for /proc.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kamix::bench {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d);

// What a program wrote in one go: until it had been quiet for a while.
struct Burst {
    std::string bytes;
    double firstMs = -1, lastMs = 0;  // from the start of the wait
};

class PtyProgram {
public:
    // Starts `argv` in `dir`, in a terminal of rows x cols of type
    // xterm-256color.
    PtyProgram(const std::vector<std::string>& argv, const std::filesystem::path& dir,
               int rows = 25, int cols = 80);
    ~PtyProgram();
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    pid_t Pid() const { return pid_; }

    // Reads until the program has been quiet for `quietMs`; times from
    // `from`. `afterRead` runs right after each read (to sample the process
    // as soon as its output is there).
    Burst ReadUntilQuiet(Clock::time_point from, int quietMs,
                         const std::function<void()>& afterRead = {});
    // The first burst, timed from just before the program was started.
    Burst Start(int quietMs, const std::function<void()>& afterRead = {}) {
        return ReadUntilQuiet(start_, quietMs, afterRead);
    }
    // Types `keys` and reads the answer.
    Burst Send(const std::string& keys, int quietMs);

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    Clock::time_point start_;
};

}  // namespace kamix::bench
