// The terminal backend: the 80 x 25 screen in the terminal the program was
// started in (ncursesw), keys and mouse reports read from it, the clock of
// the machine. The terminal is restored on every way out: a normal end, a
// signal, a crash. The ending signals (SIGHUP, SIGTERM, SIGINT) and a
// terminal that goes away ask the program to end (EndRequested), so that it
// saves first. The console lines the program wrote last (its error lines
// and its farewell) are shown again in the terminal once it is restored.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace kamix {

// When the program was not started in a usable terminal, says why on the
// standard error and ends the program (status 1).
std::unique_ptr<Platform> OpenTerminal(FileStore files);

}  // namespace kamix
