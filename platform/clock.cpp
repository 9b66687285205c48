/*
 * Formats dates and times and measures time across midnight.
 */
#include <cstdio>

#include "platform/platform.h"

namespace kamix {

std::string DateText(const LocalTime& t) {
    char text[16];
    // The remainders limit each field's digits, so even odd values fit the buffer.
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
    return text;
}

std::string TimeText(const LocalTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour % 100, t.minute % 100,
                  t.second % 100);
    return text;
}

double ElapsedSince(double start, double now) {
    double elapsed = now - start;
    // A negative difference means midnight passed; this holds for spans under a day.
    if (elapsed < 0) elapsed += kSecondsPerDay;
    return elapsed;
}

}  // namespace kamix
