/*
 * Shows a framed list and loops through drawing, waiting and handling a key until a line is picked
 * or the list is left. The current line and the first line in view are the state that keys and
 * clicks change; drawing scrolls the view to fit them and rebuilds ui.ClickMap. A click is looked
 * up in that map and in the view as last drawn, so each wait must follow a draw. The screen
 * underneath is saved in the request's slot but not restored here.
 */
#include "toolkit/scrolling_list.h"

#include <algorithm>
#include <optional>

#include "platform/text.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/wait.h"

namespace kamix {
namespace {

// The frame's marks that more lines lie above or below (the code page's
// arrows).
constexpr char kMoreAbove = '\x18', kMoreBelow = '\x19';

// The plain capital a letter of a name sorts under: "é" and "É" under E.
char PlainInitial(char c) {
    struct Accented {
        const char* bytes;
        char plain;
    };
    static constexpr Accented kAccented[] = {
        {"\x83\x84\x85\x86\x8E\x8F\xA0", 'A'},
        {"\x80\x87", 'C'},
        {"\x82\x88\x89\x8A\x90", 'E'},
        {"\x8B\x8C\x8D\xA1", 'I'},
        {"\x93\x94\x95\x99\xA2", 'O'},
        {"\x81\x96\x97\x9A\xA3", 'U'},
        {"\x98", 'Y'},
        {"\xA4\xA5", 'N'},
    };
    for (const Accented& a : kAccented) {
        if (std::string_view(a.bytes).find(c) != std::string_view::npos) return a.plain;
    }
    return AsciiUpper(c);
}

// Serves one showing of the list. It keeps a reference to the request, which must outlive it, and
// needs at least one line, because the last index is taken as size - 1.
class ListSelection {
public:
    // The position is clamped to leave room for the frame and its shadow. With width 20, left is
    // at most 53: the frame ends at column 78 and the shadow at 79. With 10 rows, top is at most
    // 10: the frame ends at row 23.
    ListSelection(Ui& ui, const ScrollingListRequest& r)
        : ui_(ui),
          r_(r),
          shown_(std::max(1, std::min<int>(r.rows, static_cast<int>(r.lines.size())))),
          width_(Widest(r)),
          left_(std::clamp(r.left, 1, std::max(1, 79 - (width_ + 6)))),
          top_(std::clamp(r.top, 1, std::max(1, 24 - (shown_ + 4)))) {}

    ListChoice Run() {
        SaveScreen(ui_, r_.slot);
        DrawBox();
        for (;;) {
            Draw();
            const WaitResult read = Wait();
            if (read.ending == WaitResult::kIdle) {
                // An idle choice past the end becomes the last line; drawing it and pausing lets
                // the pupil see what was chosen.
                current_ = std::min(r_.idleChoice, r_.lines.size() - 1);
                Draw();
                Pause(ui_, 0.5);
                return {true, current_};
            }
            // Clicked has already moved the current line to the one clicked.
            if (read.ending == WaitResult::kClick) return {true, current_};
            if (const auto ended = HandleKey(read.key)) return *ended;
        }
    }

private:
    static int Widest(const ScrollingListRequest& r) {
        size_t w = r.title.size();
        // The 2 counts the blanks Draw puts before each line; the cap of 70 keeps the frame within
        // the screen, and longer text is cut when drawn.
        for (const std::string& line : r.lines) w = std::max(w, line.size() + 2);
        return static_cast<int>(std::min<size_t>(w, 70));
    }

    // The top edge, the title and the dividing rule take the three rows above; with the bottom
    // edge they make the 4 added to the height.
    int FirstLineRow() const { return top_ + 3; }

    void DrawBox() {
        const auto& ct = ui_.ColourTable;
        const int height = shown_ + 4;
        FillBox(ui_, left_ + 1, top_ + 1, width_ + 6, height, ' ', Colour::kBlack, Colour::kBlack);
        DrawFrame(ui_, left_, top_, width_ + 6, height, kDoubleFrame, ct[Slot::kMenuFrameBg],
                  ct[Slot::kMenuFrameFg]);
        std::string title =
            std::string(static_cast<size_t>(
                            std::max(0, (width_ + 4 - static_cast<int>(r_.title.size())) / 2)),
                        ' ') +
            r_.title;
        // Fills the title row to the inner width, or cuts a longer title. A title of 10 in width
        // 20 has 7 blanks before it and 7 after.
        title.resize(static_cast<size_t>(width_ + 4), ' ');
        WriteAt(ui_, top_ + 1, left_ + 1, title, ct[Slot::kMenuLineFg], ct[Slot::kMenuFrameBg]);
        WriteAt(ui_, top_ + 2, left_,
                "\xCC" + std::string(static_cast<size_t>(width_ + 4), '\xCD') + "\xB9",
                ct[Slot::kMenuFrameFg], ct[Slot::kMenuFrameBg]);
    }

    // The lines in view, the current one highlighted, and the frame's marks.
    void Draw() {
        const auto& ct = ui_.ColourTable;
        if (current_ < first_) first_ = current_;
        if (current_ >= first_ + static_cast<size_t>(shown_)) first_ = current_ - shown_ + 1;
        // Clearing the whole map first keeps cells marked by an earlier drawing from counting as
        // lines.
        ui_.ClickMap.assign(kCells, ' ');
        for (int k = 0; k < shown_; ++k) {
            const size_t i = first_ + static_cast<size_t>(k);
            std::string text = i < r_.lines.size() ? "  " + r_.lines[i] : "";
            text.resize(static_cast<size_t>(width_ + 4), ' ');
            const bool lit = i == current_;
            WriteAt(ui_, FirstLineRow() + k, left_ + 1, text,
                    ct[lit ? Slot::kMenuHighlightFg : Slot::kMenuLineFg],
                    ct[lit ? Slot::kMenuHighlightBg : Slot::kMenuLineBg]);
            for (int c = left_ + 1; c <= left_ + width_ + 4 && c <= kCols; ++c) {
                ui_.ClickMap[static_cast<size_t>((FirstLineRow() + k - 1) * kCols + c - 1)] = 'L';
            }
        }
        // The marks replace cells of the right edge; writing the plain edge character otherwise
        // removes a mark left by the previous draw.
        const int markColumn = left_ + width_ + 5;
        WriteAt(ui_, FirstLineRow(), markColumn, std::string(1, first_ > 0 ? kMoreAbove : '\xBA'),
                ct[Slot::kMenuFrameFg], ct[Slot::kMenuFrameBg]);
        const bool below = first_ + static_cast<size_t>(shown_) < r_.lines.size();
        WriteAt(ui_, FirstLineRow() + shown_ - 1, markColumn,
                std::string(1, below ? kMoreBelow : '\xBA'), ct[Slot::kMenuFrameFg],
                ct[Slot::kMenuFrameBg]);
    }

    WaitResult Wait() {
        // The pointer is shown only for the wait, so that the list is not redrawn beneath it. Each
        // wait reads the clock afresh, so any handled key restarts the idle time.
        if (ui_.MouseOn != 0) MouseShow(ui_);
        const InputWait wait{.idle = {IdleRule::kAtLeast, ui_.platform.Clock(), ui_.IdleDelay2},
                             .mouse = [&] { return Clicked(); }};
        const WaitResult read = WaitForInput(ui_, wait);
        if (ui_.MouseOn != 0) MouseHide(ui_);
        return read;
    }

    // A click on a line in view picks it.
    bool Clicked() {
        MouseReadRelease(ui_, 0);
        if (ui_.MouseState[2] != 1) return false;
        const int row = PixelRow(ui_.MouseState[4]), col = PixelColumn(ui_.MouseState[3]);
        // The bounds are tested first because the cell indexes ClickMap. Pixel 160, 80 is column
        // 21, row 11.
        if (row < 1 || row > kRows || col < 1 || col > kCols ||
            ui_.ClickMap[static_cast<size_t>((row - 1) * kCols + col - 1)] != 'L') {
            return false;
        }
        const size_t i = first_ + static_cast<size_t>(row - FirstLineRow());
        if (i >= r_.lines.size()) return false;
        current_ = i;
        return true;
    }

    // The next line after the current one whose name starts with the letter.
    void JumpTo(char letter) {
        const size_t n = r_.lines.size();
        // Starts after the current line and wraps, so pressing a letter again goes through its
        // lines in turn: from 3 of 5 the order is 4, 0, 1, 2, 3. Without a match the current line
        // stays.
        for (size_t step = 1; step <= n; ++step) {
            const size_t i = (current_ + step) % n;
            const std::string& line = r_.lines[i];
            if (!line.empty() && PlainInitial(line[0]) == letter) {
                current_ = i;
                return;
            }
        }
    }

    void Move(long delta) {
        const long last = static_cast<long>(r_.lines.size()) - 1;
        current_ = static_cast<size_t>(std::clamp(static_cast<long>(current_) + delta, 0L, last));
    }

    // An empty result means the list goes on; Run then redraws and waits again.
    std::optional<ListChoice> HandleKey(Key key) {
        if (key.IsScan()) {
            switch (key.Code()) {
                case scan::kUp:
                case scan::kShiftTab:
                    Move(-1);
                    break;
                case scan::kDown:
                    Move(+1);
                    break;
                case scan::kPageUp:
                    Move(-shown_);
                    break;
                case scan::kPageDown:
                    Move(+shown_);
                    break;
                case scan::kHome:
                    current_ = 0;
                    break;
                case scan::kEnd:
                    current_ = r_.lines.size() - 1;
                    break;
                default:
                    break;
            }
            return std::nullopt;
        }
        const char c = key.AsChar();
        const uint8_t code = key.Code();
        // Both endings carry the current line; only the flag tells a pick from leaving.
        if (code == key::kEnter) return ListChoice{true, current_};
        if (code == key::kEscape) return ListChoice{false, current_};
        if (code == key::kTab || code == key::kSpace) {
            Move(+1);
        } else if (const char letter = PlainInitial(c); letter >= 'A' && letter <= 'Z') {
            JumpTo(letter);
        }
        return std::nullopt;
    }

    Ui& ui_;
    const ScrollingListRequest& r_;
    // Members are initialised in this order, and left_ is computed from width_ and top_ from
    // shown_, so those two must stay in front.
    const int shown_, width_, left_, top_;
    // Both count from 0; after Draw, current_ lies within the shown_ lines that start at first_.
    size_t current_ = 0, first_ = 0;
};

}  // namespace

ListChoice ScrollingListRequest::Show(Ui& ui) const {
    return ListSelection(ui, *this).Run();
}

}  // namespace kamix
