// Flags: the switches that the settings file stores, as 16-bit integers
// holding -1 (true) or 0 (false), the values the file writes; switching one
// is a bitwise not.
#pragma once

#include <cstdint>

namespace kamix {

constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

constexpr int16_t Flag(bool on) {
    return on ? kTrue : kFalse;
}
constexpr int16_t Switched(int16_t flag) {
    return static_cast<int16_t>(~flag);
}

}  // namespace kamix
