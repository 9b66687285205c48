#include "platform/terminal/restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/fd_write.h"

namespace kamix {
namespace {

constexpr int kEndRequestSignals[] = {SIGHUP, SIGTERM, SIGINT};
// Every standard signal whose default action ends the process, besides the
// requests to end and SIGXFSZ; the real-time signals end it too.
constexpr int kFatalSignals[] = {SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2,   SIGALRM, SIGVTALRM,
                                 SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT, SIGXCPU, SIGSYS,
                                 SIGTRAP, SIGSEGV, SIGABRT, SIGBUS,    SIGFPE,  SIGILL};

// Process-wide by necessity (see the header).
struct SignalState {
    volatile sig_atomic_t armed = 0;
    int inFd = -1, outFd = -1;
    termios saved{};
    char sequence[512] = {};
    size_t length = 0;
    int wakeFd = -1;
    volatile sig_atomic_t resized = 0;
    volatile sig_atomic_t endSignal = 0;
    bool installed = false;
    bool taken[NSIG] = {};
    struct sigaction previous[NSIG] = {};
    // A crash by stack overflow needs a stack of its own to restore from.
    alignas(16) char altStack[64 * 1024] = {};
};
SignalState state;

void Wake() {
    if (state.wakeFd >= 0) {
        const char byte = 'w';
        [[maybe_unused]] const ssize_t n = ::write(state.wakeFd, &byte, 1);
    }
}

void OnEndRequest(int sig) {
    const int saved = errno;
    if (state.endSignal == 0) state.endSignal = sig;
    Wake();
    errno = saved;
}

// Installed to run once: raising the signal again takes its default action.
void OnFatal(int sig) {
    RestoreTerminalNow();
    raise(sig);
}

void OnResize(int) {
    const int saved = errno;
    state.resized = 1;
    Wake();
    errno = saved;
}

// Other signals wait while a handler runs; a fatal handler leaves its own
// signal unblocked, so that raising it again ends the program at once.
void Install(int sig, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);
    if (flags & SA_NODEFER) sigdelset(&action.sa_mask, sig);
    action.sa_flags = flags;
    if (sigaction(sig, &action, &state.previous[sig]) == 0) state.taken[sig] = true;
}

void InstallFatal(int sig) {
    Install(sig, OnFatal, SA_RESETHAND | SA_NODEFER | SA_ONSTACK);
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
    for (int sig : kEndRequestSignals) Install(sig, OnEndRequest, SA_RESTART);
    for (int sig : kFatalSignals) InstallFatal(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) InstallFatal(sig);
    Install(SIGXFSZ, SIG_IGN, 0);
    Install(SIGWINCH, OnResize, SA_RESTART);
}

void RemoveTerminalSignals() {
    if (!state.installed) return;
    for (int sig = 1; sig < NSIG; ++sig) {
        if (state.taken[sig]) sigaction(sig, &state.previous[sig], nullptr);
        state.taken[sig] = false;
    }
    state.wakeFd = -1;
    state.installed = false;
}

bool TakeResize() {
    if (!state.resized) return false;
    state.resized = 0;
    return true;
}

int EndSignal() {
    return state.endSignal;
}

}  // namespace kamix
