// The terminal's side of the text screen: what an attribute looks like on a
// terminal with 16, 8 or no colours, which cells changed since the last
// frame, and the ncursesw screen that sends them.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_screen.h"

namespace kamix {

enum class ColourDepth { kNone, k8, k16 };

// How one attribute (background * 16 + foreground, bit 7 blink) is shown.
// `pair` is the ncurses colour pair; on 8 colours a bright foreground is
// shown bold; without colours a coloured background is shown reversed.
struct CellStyle {
    int pair = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const CellStyle&) const = default;
};
CellStyle StyleOf(uint8_t attr, ColourDepth depth);

// The terminal's colour number (ANSI order) of a text-mode colour 0..15.
int TerminalColour(int textColour);

// The colours of the pair StyleOf() names, for the colour set-up.
struct PairColours {
    int pair, fg, bg;
};
std::vector<PairColours> ColourPairs(ColourDepth depth);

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

// The ncursesw screen. It keeps its own copy of the cells it has sent, so a
// frame sends only the cells that changed; the 80 x 25 screen sits at the
// terminal's top left. A terminal smaller than that shows a notice instead.
class CursesScreen {
public:
    // Takes the terminal on `in` / `out`, of terminfo type `termType` (the
    // environment's when null). Nothing when the terminal cannot be used:
    // an unknown type, or one that cannot place the cursor.
    static std::unique_ptr<CursesScreen> Open(FILE* in, FILE* out, const char* termType);
    ~CursesScreen();
    CursesScreen(const CursesScreen&) = delete;
    CursesScreen& operator=(const CursesScreen&) = delete;

    ColourDepth Depth() const { return depth_; }
    // A terminfo string capability, "" when the terminal has none.
    static std::string Capability(const char* name);

    // Sends the changes since the last frame. `caretRow` 0: no caret.
    void Present(const ScreenCells& shown, int caretRow, int caretCol);
    // The terminal's new size; the next frame is sent whole.
    void Resize(int rows, int cols);
    bool TooSmall() const { return tooSmall_; }
    // Gives the terminal back (its modes and the main screen).
    void Close();

private:
    CursesScreen() = default;
    void InitColours();
    void ShowNotice();
    void Paint(const ScreenCells& shown, const CellRun& run);

    struct Curses;  // the ncurses handles
    std::unique_ptr<Curses> curses_;
    ColourDepth depth_ = ColourDepth::kNone;
    ScreenCells sent_{};
    bool sentValid_ = false;
    bool tooSmall_ = false;
    bool noticeShown_ = false;
    int caretRow_ = -1, caretCol_ = -1;  // as last sent; 0: hidden
};

}  // namespace kamix
