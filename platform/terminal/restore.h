// Giving the terminal back on the ways out that run no destructor: a signal
// that ends the program (SIGINT, SIGTERM, SIGHUP: the terminal is restored,
// then the program exits with 128 + the signal) and a crash (SIGSEGV,
// SIGABRT, SIGBUS, SIGFPE, SIGILL: the terminal is restored, then the signal
// is raised again so that it ends the program as it would have). Also
// notes SIGWINCH, the terminal's change of size.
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

// Installs the handlers; every SIGWINCH writes one byte to `wakeFd` (a pipe
// the event wait polls). RemoveTerminalSignals() puts the old ones back.
void InstallTerminalSignals(int wakeFd);
void RemoveTerminalSignals();
// True once after each SIGWINCH.
bool TakeResize();

}  // namespace kamix
