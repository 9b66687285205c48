// What the question formats share below the page header: the statement and
// the bottom lines, each format in its own colours and field; the one-line
// answer field; the correction line of a wrong answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/exercise_file.h"
#include "records/text_bank.h"
#include "toolkit/ui.h"

namespace kamix {

// Where and in which colours a format writes its statement lines (line i on
// row 9 + i) and its bottom lines (line i on row 21 + i, centred).
struct StatementLayout {
    int start, left, width;  // start column (0 centres), the field cleared
    Slot bg, fg, highlightBg, highlightFg;
    Slot bottomBg;  // bottom lines: white, no highlight
};
inline constexpr StatementLayout kChoiceLayout{
    6, 3, 75, Slot::kBlue, Slot::kWhite, Slot::kDark, Slot::kWhite, Slot::kBrown};
inline constexpr StatementLayout kFillInLayout{
    4, 4, 74, Slot::kDark, Slot::kWhite, Slot::kDark, Slot::kWhite, Slot::kGreen};
inline constexpr StatementLayout kCalculatorLayout{
    6, 3, 65, Slot::kDark, Slot::kWhite, Slot::kBlue, Slot::kWhite, Slot::kBrown};

void DrawStatement(Ui& ui, const ExerciseRecord& record, const StatementLayout& layout);

// An answer field: fill character ░, in white on blue.
struct AnswerField {
    int column = 1, row = 1, length = 1;
    std::string defaultText;      // shown and submitted when the pupil stays idle
    std::string fallback;         // submitted by itself on time-out or when idle
    int timeLimit = 0;            // seconds, 0 for none
    bool keepTypedAhead = false;  // the keys typed before it opened are its own
    std::string readAloud;        // what the read-aloud key says meanwhile (UTF-8)
    // What the pupil types: digits when the answer is a number.
    TextAsked asks = TextAsked::kLetters;
    // The answer typed, or nothing when the pupil pressed Escape.
    std::optional<std::string> Ask(Ui& ui) const;
};

// Message 7 followed by `rightAnswer` (as the caller forms it), centred on
// row 22.
void WriteCorrection(Ui& ui, const TextBank& texts, std::string_view rightAnswer);

// A mark-up line centred on the whole of `row` in fg on bg (its highlights
// in the same colours).
void WriteCentredMessage(Ui& ui, int row, std::string_view text, Slot bg, Slot fg = Slot::kWhite);

}  // namespace kamix
