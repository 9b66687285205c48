#include "platform/terminal/restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/fd_write.h"

namespace kamix {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr size_t kHandled = std::size(kEndingSignals) + std::size(kCrashSignals) + 1;

// Process-wide by necessity (see the header).
struct SignalState {
    volatile sig_atomic_t armed = 0;
    int inFd = -1, outFd = -1;
    termios saved{};
    char sequence[512] = {};
    size_t length = 0;
    int wakeFd = -1;
    volatile sig_atomic_t resized = 0;
    bool installed = false;
    int signals[kHandled] = {};
    struct sigaction previous[kHandled] = {};
    // A crash by stack overflow needs a stack of its own to restore from.
    alignas(16) char altStack[64 * 1024] = {};
};
SignalState state;

void OnEndingSignal(int sig) {
    RestoreTerminalNow();
    _exit(128 + sig);
}

void OnCrash(int sig) {
    RestoreTerminalNow();
    raise(sig);  // the handler was reset: the default action ends the program
}

void OnResize(int) {
    const int saved = errno;
    state.resized = 1;
    if (state.wakeFd >= 0) {
        const char byte = 'w';
        [[maybe_unused]] const ssize_t n = ::write(state.wakeFd, &byte, 1);
    }
    errno = saved;
}

// Other signals wait while a handler runs; a crash handler leaves its own
// signal unblocked, so that raising it again ends the program at once.
void Install(size_t slot, int sig, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    if (flags & SA_NODEFER) sigdelset(&action.sa_mask, sig);
    action.sa_flags = flags;
    state.signals[slot] = sig;
    sigaction(sig, &action, &state.previous[slot]);
}

}  // namespace

void ArmTerminalRestore(int inFd, int outFd, const termios& saved, std::string_view sequence) {
    state.armed = 0;
    state.inFd = inFd;
    state.outFd = outFd;
    state.saved = saved;
    state.length = std::min(sequence.size(), sizeof state.sequence - 1);
    std::memcpy(state.sequence, sequence.data(), state.length);
    state.armed = 1;
}

void DisarmTerminalRestore() {
    state.armed = 0;
}

void RestoreTerminalNow() {
    if (!state.armed) return;
    state.armed = 0;
    const int saved = errno;
    WriteAll(state.outFd, std::string_view(state.sequence, state.length));
    tcsetattr(state.inFd, TCSADRAIN, &state.saved);
    errno = saved;
}

void InstallTerminalSignals(int wakeFd) {
    if (state.installed) return;
    state.installed = true;
    state.wakeFd = wakeFd;
    stack_t stack{};
    stack.ss_sp = state.altStack;
    stack.ss_size = sizeof state.altStack;
    sigaltstack(&stack, nullptr);
    size_t slot = 0;
    for (int sig : kEndingSignals) Install(slot++, sig, OnEndingSignal, 0);
    for (int sig : kCrashSignals) {
        Install(slot++, sig, OnCrash, SA_RESETHAND | SA_NODEFER | SA_ONSTACK);
    }
    Install(slot, SIGWINCH, OnResize, SA_RESTART);
}

void RemoveTerminalSignals() {
    if (!state.installed) return;
    for (size_t slot = 0; slot < kHandled; ++slot) {
        sigaction(state.signals[slot], &state.previous[slot], nullptr);
    }
    state.wakeFd = -1;
    state.installed = false;
}

bool TakeResize() {
    if (!state.resized) return false;
    state.resized = 0;
    return true;
}

}  // namespace kamix
