// Where the exercise page puts its parts: every row and field column that
// the page, the question formats and the activities share, so that a part
// moved here moves for all of them and no two parts claim the same row.
#pragma once

namespace kamix::page {

// The head of the page.
inline constexpr int kTitleRow = 1;      // subject, pupil, level
inline constexpr int kLevelColumn = 76;  // the level, at the right end of the title row
inline constexpr int kChapterRow = 2;    // chapter and exercise number

// The instruction box: its frame from row 4, its lines inside it.
inline constexpr int kInstructionBoxRow = 4;
inline constexpr int kInstructionBoxColumn = 2;
inline constexpr int kInstructionBoxWidth = 78;
inline constexpr int kInstructionColumn = 5;
inline constexpr int kInstructionWidth = 70;
constexpr int InstructionRow(int line) {
    return kInstructionBoxRow + line;
}  // line from 1

// The statement (line i on row 9 + i) and the bottom lines (line i on row
// 21 + i).
constexpr int StatementRow(int line) {
    return 9 + line;
}
constexpr int BottomRow(int line) {
    return 21 + line;
}

// The rows below the statement.
inline constexpr int kPromptRow =
    21;  // the choice prompt, a refusal, an unknown type; cleared between blanks
inline constexpr int kCorrectionRow = 22;  // the right answer after a wrong one
inline constexpr int kClosingRow = 23;     // "press a key", the next blank's line
inline constexpr int kReadAloudHintRow = 25;

// The choice prompt's column; its field follows the prompt.
inline constexpr int kPromptColumn = 6;

// The calculator question: the keypad on the right of rows 10 to 20, the
// tape from this column on the row after the last statement line.
inline constexpr int kKeypadColumn = 57;
inline constexpr int kKeypadRow = 10;
inline constexpr int kTapeColumn = 6;

}  // namespace kamix::page
