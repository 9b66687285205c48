// The ways the program ends from deep inside a step. Each is thrown where
// the trouble is found and caught only by the program's entry.
#pragma once

namespace kamix {

// Ends the program through the common ending; whoever throws it has already
// written its message lines (an unreadable text or exercise file, a failed
// save). The entry first saves the exercises finished so far, unless the
// save itself is what failed.
struct FatalEnd {
    bool saveFailed = false;
};

// Ends the program at once, without the common ending (a dialog too wide for
// the screen), once the entry has saved the exercises finished so far.
struct ImmediateExit {};

// A real key or click ended an idle state while Ui::IdleEndsByThrow was
// set: thrown by the waits, before the key counts for anything.
struct IdleStateEnded {};

// The program is asked to end from outside (Platform::EndRequested): thrown
// by the waits, where the request is seen. The entry saves what a quit would
// save, sends the printer's job and ends with `status`.
struct EndRequest {
    int status;
};

}  // namespace kamix
