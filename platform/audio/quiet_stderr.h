// The sound libraries must not write on the terminal, which holds the
// program's screen: while a QuietStandardError lives, what is written on the
// standard error goes nowhere (ALSA reports a machine without a sound card
// there, espeak-ng a voice it cannot find). Several may live at once, on
// different threads: the standard error comes back when the last one ends.
#pragma once

namespace kamix {

class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
};

}  // namespace kamix
