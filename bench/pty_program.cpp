/*
 * Forks a program onto a pseudo-terminal and times what comes back on the master side, fd_. The
 * constructor launches it, Start collects its first output, and Send types keys and collects the
 * reply; both read through ReadUntilQuiet. The destructor ends and reaps the child.
 */
#include "bench/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace kamix::bench {

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

PtyProgram::PtyProgram(const std::vector<std::string>& argv, const std::filesystem::path& dir,
                       int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Taken before the fork, so the times from Start include the fork and the exec.
    start_ = Clock::now();
    pid_ = forkpty(&fd_, nullptr, nullptr, &size);
    if (pid_ == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        setenv("TERM", "xterm-256color", 1);
        execvp(args[0], args.data());
        // Reached only when exec fails; _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    if (fd_ >= 0) fcntl(fd_, F_SETFL, O_NONBLOCK);
}

PtyProgram::~PtyProgram() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
}

Burst PtyProgram::ReadUntilQuiet(Clock::time_point from, int quietMs,
                                 const std::function<void()>& afterRead) {
    Burst b;
    char buffer[65536];
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        // The wait begins anew after each read, so quietMs limits one gap and not the whole burst.
        if (poll(&p, 1, quietMs) <= 0) break;
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;
        // Taken before afterRead runs, so the callback's own cost is not in this read's time.
        const double at = Milliseconds(Clock::now() - from);
        if (afterRead) afterRead();
        if (b.firstMs < 0) b.firstMs = at;
        b.lastMs = at;
        b.bytes.append(buffer, static_cast<size_t>(n));
    }
    return b;
}

Burst PtyProgram::Send(const std::string& keys, int quietMs) {
    const auto t0 = Clock::now();
    if (write(fd_, keys.data(), keys.size()) < 0) return {};
    return ReadUntilQuiet(t0, quietMs);
}

}  // namespace kamix::bench
