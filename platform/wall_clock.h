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

}  // namespace kamix
