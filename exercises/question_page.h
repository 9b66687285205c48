// What the question formats share below the page header: the statement and
// the bottom lines, each format in its own colours and field; the one-line
// answer field; the correction line of a wrong answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/globals.h"

namespace kamix {

// Where and in which colours a format writes its statement lines (line i on
// row 9 + i) and its bottom lines (line i on row 21 + i, centred). Colours
// are ColourTable slots.
struct StatementLayout {
    int start, left, width;  // start column (0 centres), the field cleared
    int bg, fg, highlightBg, highlightFg;
    int bottomBg;  // bottom lines: foreground 49, no highlight
};
inline constexpr StatementLayout kChoiceLayout{6, 3, 75, 36, 49, 28, 49, 41};
inline constexpr StatementLayout kFillInLayout{4, 4, 74, 28, 49, 28, 49, 37};
inline constexpr StatementLayout kCalculatorLayout{6, 3, 65, 28, 49, 36, 49, 41};

void DrawStatement(Globals& g, const StatementLayout& layout);

// An answer field: fill character ░, in foreground 49 on background 36.
struct AnswerField {
    int column = 1, row = 1, length = 1;
    std::string defaultText;  // shown and submitted when the pupil stays idle
    std::string fallback;     // submitted by itself on time-out or when idle
    int timeLimit = 0;        // seconds, 0 for none
    // The answer typed, or nothing when the pupil pressed Escape.
    std::optional<std::string> Ask(Globals& g) const;
};

// Message 7 followed by `rightAnswer` (as the caller forms it), centred on
// row 22.
void WriteCorrection(Globals& g, std::string_view rightAnswer);

// A mark-up line centred on the whole of `row` in ColourTable slots fg on bg
// (its highlights in the same colours).
void WriteCentredMessage(Globals& g, int row, std::string_view text, int bg, int fg = 49);

}  // namespace kamix
