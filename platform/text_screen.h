// The 80 x 25 text screen held in memory. Every backend shares this model;
// a backend's Present() sends the difference since its last present to the
// device.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kamix {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kCells = kRows * kCols;

// One cell as in the colour text buffer: the character (a code page 437 byte)
// in the low byte, the attribute (background * 16 + foreground) in the high.
using Cell = uint16_t;

constexpr Cell MakeCell(uint8_t ch, uint8_t attr) {
    return static_cast<Cell>(attr << 8 | ch);
}
constexpr uint8_t CellChar(Cell c) {
    return static_cast<uint8_t>(c & 0xFF);
}
constexpr uint8_t CellAttr(Cell c) {
    return static_cast<uint8_t>(c >> 8);
}

// The attribute of a colour pair: a background of 8..15 shows as its value - 8.
constexpr uint8_t Attribute(int fg, int bg) {
    return static_cast<uint8_t>(((bg & 7) << 4) | (fg & 15));
}

using ScreenCells = std::array<Cell, kCells>;

class TextScreen {
public:
    TextScreen();

    // Rows and columns from 1. Pre: 1 <= row <= 25, 1 <= col <= 80.
    Cell& At(int row, int col) { return cells_[(row - 1) * kCols + (col - 1)]; }
    Cell At(int row, int col) const { return cells_[(row - 1) * kCols + (col - 1)]; }
    ScreenCells& Cells() { return cells_; }
    const ScreenCells& Cells() const { return cells_; }

    // Writes text from (row, col) in one attribute. A write past column 80
    // goes on at column 1 of the next row; cells past row 25 are dropped, so
    // the screen never scrolls. The teletype cursor ends after the text.
    void Write(int row, int col, std::string_view text, uint8_t attr);

    // Fills the whole screen with blanks in an attribute; the teletype
    // cursor goes to the top left and the console transcript is emptied.
    void Clear(uint8_t attr);

    // Console output at the teletype cursor, as the program writes its error
    // lines and its farewell. The screen scrolls up when a new line would go
    // past row 25. Lines written this way since the last Clear() are kept in
    // the transcript, which a terminal shows again after the program ends.
    void ConsoleWrite(std::string_view text, uint8_t attr);
    void ConsoleNewLine();
    const std::vector<std::string>& Transcript() const { return transcript_; }
    // The transcript with its last unfinished line, each line's attribute.
    struct TranscriptLine {
        std::string text;
        uint8_t attr;
    };
    std::vector<TranscriptLine> TranscriptLines() const;

    // The visible text cursor; shown only where the entry field asks for it.
    void ShowCaret(int row, int col);
    void HideCaret() { caretVisible_ = false; }
    bool CaretVisible() const { return caretVisible_; }
    int CaretRow() const { return caretRow_; }
    int CaretCol() const { return caretCol_; }

    int CursorRow() const { return cursorRow_; }
    int CursorCol() const { return cursorCol_; }

    // Text of one row as code page 437 bytes, and as UTF-8 (for tests, hard
    // copies and notices).
    std::string RowCp437(int row) const;
    std::string RowUtf8(int row) const;

private:
    void AdvanceRow(uint8_t attr);

    ScreenCells cells_{};
    bool caretVisible_ = false;
    int caretRow_ = 1, caretCol_ = 1;
    int cursorRow_ = 1, cursorCol_ = 1;
    std::vector<std::string> transcript_;
    std::vector<uint8_t> transcriptAttrs_;
    std::string currentLine_;
    uint8_t currentAttr_ = 7;
    bool lineOpen_ = false;
};

}  // namespace kamix
