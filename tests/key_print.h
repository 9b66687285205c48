// How a test's failure message shows a key: "none", 'x' with its byte, or
// scan and its code.
#pragma once

#include <ostream>

#include "platform/key.h"

namespace kamix {

inline void PrintTo(Key key, std::ostream* os) {
    if (key.IsNone()) {
        *os << "no key";
    } else if (key.IsChar()) {
        *os << "char " << static_cast<int>(key.Code());
    } else {
        *os << "scan " << static_cast<int>(key.Code());
    }
}

}  // namespace kamix
