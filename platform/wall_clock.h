// The machine's clocks as the real backends read them: the wall clock (the
// local time, and the seconds since midnight that the program's clock ticks
// on) and a steady clock for the backends' own deadlines.
#pragma once

#include <ctime>

#include "platform/platform.h"

namespace kamix {

struct WallTime {
    tm local{};
    double sinceMidnight = 0;
};
WallTime ReadWallTime();
LocalTime LocalTimeOf(const tm& t);

// Seconds on a clock that never jumps.
double SteadySeconds();

// The clock of seconds since midnight moves in whole ticks: the reading at
// `seconds`, the real seconds from `seconds` to the next tick, and the real
// seconds from `seconds` until the clock reads at least `advance` more than
// it reads now (at least until the next tick).
double OnTick(double seconds);
double UntilNextTick(double seconds);
double UntilClockShows(double seconds, double advance);

// The steady moment at which a wait for the clock to read `advance` seconds
// more than now ends: the deadline of a backend's event wait.
double ClockWaitDeadline(double advance);

// When the next frame is due after one due at `lastDue`: one `period` later,
// or one period from `now` when the program fell behind, so that a late
// frame is not followed by a burst of frames catching up.
double NextFrameDue(double lastDue, double now, double period);

}  // namespace kamix
