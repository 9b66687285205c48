// The terminal's side of the text screen: what an attribute looks like on a
// terminal with 16, 8 or no colours, which cells changed since the last
// frame, and the bytes that bring the terminal from one frame to the next.
// Pure: the terminal's strings come in (curses_screen.h reads them from its
// terminfo entry), bytes go out.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_screen.h"

namespace kamix {

enum class ColourDepth { kNone, k8, k16 };

// How one attribute (background * 16 + foreground, bit 7 blink) is shown:
// the terminal's colour numbers (ANSI order; -1 the terminal's own colour)
// and its modes. On 8 colours a bright foreground is shown bold; without
// colours a bright foreground is bold and a coloured background reversed.
struct CellStyle {
    int fg = -1, bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const CellStyle&) const = default;
};
CellStyle StyleOf(uint8_t attr, ColourDepth depth);

// The terminal's colour number (ANSI order) of a text-mode colour 0..15.
int TerminalColour(int textColour);

// The SGR sequence that shows an attribute on a terminal of that depth, for
// text written after the screen has been given back.
std::string SgrOf(uint8_t attr, ColourDepth depth);

// Stretches of changed cells, each within one row. Rows and columns from 1.
struct CellRun {
    int row, col, length;
    bool operator==(const CellRun&) const = default;
};
std::vector<CellRun> ChangedRuns(const ScreenCells& before, const ScreenCells& after);

// The words of a notice broken into lines of at most `width` columns (a
// longer word is cut).
std::vector<std::string> WrapWords(std::string_view utf8, int width);

// A terminfo string without its padding ("$<5>", "$<2*/>"): the painter
// writes to terminals that need none.
std::string WithoutPadding(std::string_view capability);

// The strings of a terminal, as its terminfo entry gives them (padding
// removed). An empty string: the terminal has no such thing.
struct TerminalStrings {
    std::function<std::string(int row, int col)> moveTo;  // rows and columns from 1
    std::string clear;                                    // clears, cursor home
    std::string hideCaret, showCaret;
    std::string reset, bold, blink, reverse;  // renditions
    std::array<std::string, 16> foreground;   // per terminal colour
    std::array<std::string, 8> background;
    // Writing the last column of the last row scrolls the screen (automatic
    // margins without the delayed wrap); then `marginsOff` / `marginsOn`.
    bool lastCellScrolls = false;
    std::string marginsOff, marginsOn;
};

// The rendition in force on the terminal, and the sequence that changes it:
// nothing when the new one is in force, else only what differs, as one
// combined SGR sequence when the terminal's strings are plain SGR (ECMA-48),
// else the terminal's own strings one after the other.
class Rendition {
public:
    explicit Rendition(const TerminalStrings& strings);
    void Change(std::string& out, const CellStyle& style);
    // The terminal's own rendition, with the terminal's whole reset string.
    void Reset(std::string& out);

private:
    // A piece of a change: SGR parameters ("1", "93") or a string of the
    // terminal that is not plain SGR.
    struct Piece {
        std::optional<std::string> parameters;
        std::string_view raw;
    };
    Piece PieceOf(const std::string& sequence, bool isReset) const;

    const TerminalStrings& strings_;
    CellStyle current_;
    bool known_ = false;
};

// Frames of 80 x 25 cells into bytes: the changed runs of a row, each after
// one move of the cursor (none when the cursor stands there already), the
// rendition changed only where it differs, then the caret; nothing at all
// when nothing changed. The 80 x 25 screen sits at the terminal's top left.
class FramePainter {
public:
    explicit FramePainter(TerminalStrings strings, ColourDepth depth);
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // The bytes of one frame. `caretRow` 0: no caret.
    std::string Frame(const ScreenCells& shown, int caretRow, int caretCol);
    // The notice lines, centred on a terminal of rows x cols, instead of
    // the screen.
    std::string Notice(std::span<const std::string> lines, int rows, int cols);
    // The terminal's size has changed, so what it shows is unknown: the next
    // frame is sent whole.
    void Resize(int rows, int cols);
    // The bytes that give the terminal its own rendition back.
    std::string Finish();

private:
    void MoveTo(std::string& out, int row, int col);
    void Paint(std::string& out, const ScreenCells& shown, const CellRun& run);
    void SetCaret(std::string& out, bool visible);
    void ClearAll(std::string& out);

    TerminalStrings strings_;
    ColourDepth depth_;
    Rendition rendition_;
    ScreenCells sent_{};
    bool sentValid_ = false;
    bool fullSize_ = false;              // the terminal is exactly 80 x 25
    int cursorRow_ = 0, cursorCol_ = 0;  // 0: unknown
    std::optional<bool> caretShown_;     // unknown after a change of size
};

}  // namespace kamix
