// The terminal as ncursesw sets it up: its terminfo entry, its modes (raw,
// no echo, the alternate screen, the caret hidden) and their restore. The
// cells do not go through ncurses: each frame is painted by the frame
// painter and sent with one write.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/terminal/painter.h"

namespace kamix {

// The screen in the terminal. A terminal smaller than 80 x 25 shows a notice
// instead.
class CursesScreen {
public:
    // Sends bytes to the terminal, all of them.
    using Writer = std::function<void(std::string_view)>;

    // Takes the terminal on `in` / `out`, of terminfo type `termType` (the
    // environment's when null). Nothing when the terminal cannot be used:
    // an unknown type, or one that cannot place the cursor.
    static std::unique_ptr<CursesScreen> Open(FILE* in, FILE* out, const char* termType,
                                              Writer write);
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
    // Gives the terminal back (its rendition, its modes and the main screen).
    void Close();

private:
    CursesScreen() = default;

    struct Curses;  // the ncurses handles
    std::unique_ptr<Curses> curses_;
    Writer write_;
    ColourDepth depth_ = ColourDepth::kNone;
    std::unique_ptr<FramePainter> painter_;
    int rows_ = 0, cols_ = 0;
    bool tooSmall_ = false;
    bool noticeShown_ = false;
};

}  // namespace kamix
