// The terminal backend on any pair of terminal streams. OpenTerminal() uses
// it on the program's own terminal; tests use it on a pseudo-terminal.
#pragma once

#include <cstdio>
#include <memory>

#include "platform/platform.h"

namespace kamix {

struct TerminalDevice {
    FILE* in = stdin;
    FILE* out = stdout;
    const char* termType = nullptr;  // the terminfo entry; null: the environment's
    // Whether the backend takes the process's signals (the ending ones, the
    // crashes, the change of size). Only one backend of a process can.
    bool ownSignals = true;
};

// Nothing when the streams are not a usable terminal (then `problem`, when
// given, receives the reason in French, as UTF-8).
std::unique_ptr<Platform> OpenTerminalDevice(FileStore files, const TerminalDevice& device,
                                             std::string* problem = nullptr);

}  // namespace kamix
