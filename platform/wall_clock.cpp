#include "platform/wall_clock.h"

#include <algorithm>
#include <cmath>

namespace kamix {

WallTime ReadWallTime() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    WallTime t;
    localtime_r(&ts.tv_sec, &t.local);
    t.sinceMidnight = t.local.tm_hour * 3600.0 + t.local.tm_min * 60.0 + t.local.tm_sec +
                      static_cast<double>(ts.tv_nsec) / 1e9;
    return t;
}

LocalTime LocalTimeOf(const tm& t) {
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

double SteadySeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double OnTick(double seconds) {
    return std::floor(seconds / kClockTick) * kClockTick;
}

double UntilNextTick(double seconds) {
    return (std::floor(seconds / kClockTick) + 1) * kClockTick - seconds;
}

double UntilClockShows(double seconds, double advance) {
    // The first tick whose reading is at least the reading now + advance; a
    // hair past it, so that the clock read on waking is sure to show it.
    const double ticks = std::max(std::ceil((advance - 1e-9) / kClockTick), 1.0);
    return UntilNextTick(seconds) + (ticks - 1) * kClockTick + 1e-4;
}

double ClockWaitDeadline(double advance) {
    return SteadySeconds() + UntilClockShows(ReadWallTime().sinceMidnight, advance);
}

double NextFrameDue(double lastDue, double now, double period) {
    return lastDue + period > now ? lastDue + period : now + period;
}

}  // namespace kamix
