// The process's signals while the terminal backend holds the terminal:
// - SIGHUP, SIGTERM and SIGINT (sent from outside: in raw mode Ctrl+C is a
//   key) ask the program to end. The handler only notes the signal and
//   wakes the event wait; the program saves and ends on its main path
//   (EndSignal()).
// - Every other signal whose default action ends the process (SIGQUIT,
//   SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, the real-time signals, ...) and the
//   crashes (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL): the terminal is
//   restored, then the signal is raised again, so that it ends the program
//   as it would have.
// - SIGXFSZ is ignored: a file-size limit makes the write that passes it
//   fail, and the save reports the failure.
// - SIGWINCH, the terminal's change of size, is noted and wakes the wait.
//
// A signal handler can reach nothing but process-wide state, so this is the
// one place of the program that keeps some: the escape sequence and the
// terminal modes to restore, prepared while the terminal is taken, and sent
// with write(2) and tcsetattr(3), which are safe in a handler.
#pragma once

#include <termios.h>

#include <string_view>

namespace kamix {

// From now on a restore sends `sequence` to `outFd` and sets `saved` on
// `inFd`. The sequence is cut at 511 bytes.
void ArmTerminalRestore(int inFd, int outFd, const termios& saved, std::string_view sequence);
// After the normal restore: signals no longer touch the terminal.
void DisarmTerminalRestore();
// The restore itself; safe in a signal handler; once armed, it runs once.
void RestoreTerminalNow();

// Installs the handlers; every SIGWINCH and every request to end writes one
// byte to `wakeFd` (a pipe the event wait polls). RemoveTerminalSignals()
// puts the old ones back.
void InstallTerminalSignals(int wakeFd);
void RemoveTerminalSignals();
// True once after each SIGWINCH.
bool TakeResize();
// The first signal that asked the program to end; 0 while none has.
int EndSignal();

}  // namespace kamix
