/*
 * Formats, rounds, compares and overlays the program's texts and numbers, keeping no state between
 * calls. The string forms of the case changes apply the single-character ones byte by byte, and
 * LeadingNumber() leaves its rounding and range limits to RoundHalfEven().
 */
#include "platform/text.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace kamix {

std::string NumberForm(long n) {
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

long RoundHalfEven(double x) {
    // A number past what a long holds (a hand-edited data file may hold one)
    // is held at the nearest end before the cast; what is no number is 0.
    constexpr double kLongEnd = 9223372036854775808.0;  // 2^63
    // NaN compares false with both ends below, so without this test it would reach the cast.
    if (std::isnan(x)) return 0;
    // 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(x);  // the default rounding mode: halves to even
    if (r >= kLongEnd) return std::numeric_limits<long>::max();
    if (r < -kLongEnd) return std::numeric_limits<long>::min();
    return static_cast<long>(r);
}

std::string AsciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiUpper(c);
    return out;
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Equal lengths also keep b[i] in range in the loop.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

double LeadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // Only the accepted characters are copied, so strtod() sees a terminated string and no
    // exponent: "3.5E2" is read as 3.5 and gives 4.
    std::string digits;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) digits += text[i++];
    bool any = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        digits += text[i++];
        any = true;
    }
    if (i < text.size() && text[i] == '.') {
        digits += text[i++];
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            digits += text[i++];
            any = true;
        }
    }
    // A lone sign or point has no digit and counts as no number.
    if (!any) return 0;
    return static_cast<double>(RoundHalfEven(std::strtod(digits.c_str(), nullptr)));
}

void PlaceText(std::string& line, int col, std::string_view text) {
    if (col < 1) col = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t at = static_cast<size_t>(col - 1) + i;
        // The line never grows: "xyz" at column 4 of "ABCDE" gives "ABCxy".
        if (at >= line.size()) break;
        line[at] = text[i];
    }
}

}  // namespace kamix
