/*
 * Changes the cell array in two ways: Write() places text anywhere and never scrolls, while the
 * console calls type at the cursor, scroll, and also record their lines. Both share one cursor, so
 * console output goes on where the last Write() ended. Each finished line has its text and its
 * attribute at the same index of two vectors, which must grow and empty together.
 */
#include "platform/text_screen.h"

#include "platform/cp437.h"

namespace kamix {

TextScreen::TextScreen() {
    cells_.fill(MakeCell(' ', 7));
}

void TextScreen::Write(int row, int col, std::string_view text, uint8_t attr) {
    int index = (row - 1) * kCols + (col - 1);
    for (char c : text) {
        if (index >= 0 && index < kCells) {
            cells_[index] = MakeCell(static_cast<uint8_t>(c), attr);
        }
        ++index;
    }
    // Text that fills the last cell leaves index at 2000; held at 1999, the cursor stays at row
    // 25, column 80.
    if (index < 0) index = 0;
    if (index >= kCells) index = kCells - 1;
    cursorRow_ = index / kCols + 1;
    cursorCol_ = index % kCols + 1;
}

void TextScreen::Clear(uint8_t attr) {
    cells_.fill(MakeCell(' ', attr));
    cursorRow_ = 1;
    cursorCol_ = 1;
    transcript_.clear();
    transcriptAttrs_.clear();
    currentLine_.clear();
    lineOpen_ = false;
}

void TextScreen::ConsoleWrite(std::string_view text, uint8_t attr) {
    for (char c : text) {
        // The wrap waits for the next character, so the cursor may rest at column 81. A line of
        // exactly 80 characters followed by ConsoleNewLine() thus moves down one row, not two.
        if (cursorCol_ > kCols) {  // a long line goes on at the next row
            cursorCol_ = 1;
            AdvanceRow(attr);
        }
        At(cursorRow_, cursorCol_) = MakeCell(static_cast<uint8_t>(c), attr);
        ++cursorCol_;
    }
    // A wrapped line stays one entry of the transcript; the last attribute written stands for all
    // of it.
    currentLine_ += text;
    currentAttr_ = attr;
    lineOpen_ = true;
}

void TextScreen::ConsoleNewLine() {
    transcript_.push_back(currentLine_);
    transcriptAttrs_.push_back(currentAttr_);
    currentLine_.clear();
    lineOpen_ = false;
    cursorCol_ = 1;
    AdvanceRow(currentAttr_);
}

void TextScreen::AdvanceRow(uint8_t attr) {
    // On the bottom row the cursor stays there and the cells move instead.
    if (cursorRow_ < kRows) {
        ++cursorRow_;
        return;
    }
    // Scroll up one row; the new bottom row takes the attribute in use.
    for (int i = 0; i < kCells - kCols; ++i) cells_[i] = cells_[i + kCols];
    for (int i = kCells - kCols; i < kCells; ++i) cells_[i] = MakeCell(' ', attr);
}

std::vector<TextScreen::TranscriptLine> TextScreen::TranscriptLines() const {
    std::vector<TranscriptLine> lines;
    for (size_t i = 0; i < transcript_.size(); ++i) {
        lines.push_back({transcript_[i], transcriptAttrs_[i]});
    }
    // The open line is added to the copy only and stays open for further writes.
    if (lineOpen_) lines.push_back({currentLine_, currentAttr_});
    return lines;
}

// The position is stored unchecked; a backend limits it when drawing.
void TextScreen::ShowCaret(int row, int col) {
    caretVisible_ = true;
    caretRow_ = row;
    caretCol_ = col;
}

std::string TextScreen::RowCp437(int row) const {
    std::string text;
    for (int col = 1; col <= kCols; ++col) text += static_cast<char>(CellChar(At(row, col)));
    return text;
}

std::string TextScreen::RowUtf8(int row) const {
    std::string text;
    for (int col = 1; col <= kCols; ++col) AppendUtf8(text, Cp437Glyph(CellChar(At(row, col))));
    return text;
}

}  // namespace kamix
