/*
 * Draws a menu in text cells and lets a line be chosen by key, pointer or idle time-out.
 * LayOutMenu first fixes size, place and hot keys; DrawMenu then saves the screen, paints the box
 * and fills ui.ClickMap with line numbers, which the selection loop reads back to follow the
 * pointer. The loop repaints only the line it leaves and the line it enters, so it needs a menu
 * already drawn with the same layout. Lines count from 1, and a line's first character is its
 * mark, not text.
 */
#include "toolkit/menu.h"

#include <algorithm>
#include <span>

#include "platform/text.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/wait.h"

namespace kamix {
namespace {

// Each prefix is two cells wide, so the text starts in the same column, x + 3, whatever the mark.
struct MarkLook {
    char mark;
    std::string_view prefix;
    Slot fg, bg;
};

// The looks of the marks a line can carry; "I" and "F" are the highlight of
// ordinary and ticked lines.
constexpr MarkLook kLooks[] = {
    {' ', "  ", Slot::kMenuLineFg, Slot::kMenuLineBg},
    {'V', "\xFB ", Slot::kMenuLineFg, Slot::kMenuLineBg},
    {'I', "  ", Slot::kMenuHighlightFg, Slot::kMenuHighlightBg},
    {'F', "\xFB ", Slot::kMenuHighlightFg, Slot::kMenuHighlightBg},
    {'T', "  ", Slot::kMenuHotKeyFg, Slot::kMenuHotKeyBg},
};

// Separator junctions by frame style: single and double separator.
struct Junctions {
    char singleLeft, singleRight, doubleLeft, doubleRight;
};
Junctions JunctionsFor(int style) {
    switch (style) {
        // Style 0 has no frame to join, so its separators end in blanks.
        case 0:
            return {' ', ' ', ' ', ' '};
        case 2:
        case 3:
            return {'\xC7', '\xB6', '\xCC', '\xB9'};
        default:
            return {'\xC3', '\xB4', '\xC6', '\xB5'};
    }
}

// Indexed by the scan code less kAltQ; the blanks stand for the codes between the letter rows.
// Index 0 is "Q", index 14 is "A".
constexpr std::string_view kAltLetters = "QWERTYUIOP    ASDFGHJKL     ZXCVBNM";

char MarkOf(const std::string& line) {
    return line.empty() ? '\0' : line[0];
}
bool Selectable(char mark) {
    return mark != '-' && mark != '=' && mark != 'T';
}

// The selection loop's state.
class MenuSelection {
public:
    // Pre: the menu of `m` is drawn as `layout` says.
    MenuSelection(Ui& ui, const MenuLayout& layout, const MenuRequest& m, int highlight,
                  int idleChoice)
        : ui_(ui),
          layout_(layout),
          request_(m),
          x_(layout.left),
          y_(layout.top + (m.title.empty() ? 0 : 2)),
          n_(layout.lines),
          style_(m.frame),
          w_(layout.width),
          idleChoice_(idleChoice) {
        current_ = previous_ = OnAMenuLine(highlight);
    }

    MenuChoice Run() {
        if (ui_.MouseOn != 0) {
            // Column x is the frame's, which DrawMenu leaves blank in ClickMap, so a pointer
            // resting there does not move the highlight.
            MouseMoveTo(ui_, CellPixel(x_), CellPixel(y_ + current_));
            MouseShow(ui_);
        }
        while (!ended_) {
            Redraw();
            HandleKey(Wait());
        }
        if (ui_.MouseOn != 0) MouseHide(ui_);
        // Redraw switched the timer on, so it goes off here whichever key ended the loop.
        IdleSwitchOff(ui_);
        return {ending_, current_, functionKey_, Line(current_)};
    }

private:
    const std::string& Line(int i) const { return MenuLine(request_, i); }

    void End(int ending, int functionKey = 0) {
        ended_ = true;
        ending_ = ending;
        if (ending <= kMenuFunctionKey) functionKey_ = functionKey;
    }

    // The old line is painted before the new one, so the highlight stays on top when both are the
    // same line. keyFlag_ is cleared only after both, because it tells them to hide the pointer
    // and to show it again beside the new line.
    void Redraw() {
        // Wait counts the idle time from here, so each key handled starts it again, even one that
        // moves nothing.
        start_ = ui_.platform.Clock();
        DrawPrevious();
        Highlight();
        keyFlag_ = false;
        previous_ = current_;
        IdleSwitchOn(ui_);
    }

    void DrawLine(int i, std::string_view mark) {
        const std::string& line = Line(i);
        DrawMenuLine(ui_, x_, y_ + i, w_, mark,
                     line.empty() ? "" : std::string_view(line).substr(1), style_);
    }

    // Painting the line with its own mark takes the highlight off.
    void DrawPrevious() {
        if (keyFlag_ && ui_.MouseOn != 0) MouseHide(ui_);
        const std::string& line = Line(previous_);
        DrawLine(previous_,
                 line.empty() ? std::string_view() : std::string_view(line).substr(0, 1));
    }

    // A line asked for by number; one that is not a line of the menu (0,
    // below, or past the last) gives the first.
    int OnAMenuLine(int line) const { return line >= 1 && line <= n_ ? line : 1; }

    void Step(int delta) { current_ = (current_ - 1 + delta + n_) % n_ + 1; }

    // Moves off separators and title lines in the current direction, then
    // draws the current line highlighted.
    void Highlight() {
        char mark = MarkOf(Line(current_));
        // The guard stops after n_ steps, so a menu with nothing but separators does not loop for
        // ever.
        for (int guard = 0; !Selectable(mark) && guard < n_; ++guard) {
            Step(direction_);
            mark = MarkOf(Line(current_));
        }
        if (keyFlag_ && ui_.MouseOn != 0) {
            MouseMoveTo(ui_, CellPixel(x_), CellPixel(y_ + current_));
            MouseShow(ui_);
        }
        // A ticked line keeps its tick while highlighted.
        DrawLine(current_, mark == 'V' ? "F" : "I");
    }

    // A key; or Enter for the idle choice or a click.
    Key Wait() {
        const InputWait wait{.idle = {IdleRule::kAtLeast, start_, ui_.IdleDelay2},
                             .mouse = [&] { return Hover(); }};
        const WaitResult read = WaitForInput(ui_, wait);
        switch (read.ending) {
            case WaitResult::kKey:
                keyFlag_ = true;
                return read.key;
            case WaitResult::kIdle:
                current_ = OnAMenuLine(idleChoice_);
                keyFlag_ = true;
                // previous_ still names the line highlighted so far, so its highlight is cleared
                // before the idle choice gets it. The pause shows the choice for half a second
                // before Enter takes it.
                DrawPrevious();
                Highlight();
                Pause(ui_, 0.5);
                return Key::Char(key::kEnter);
            default:
                // Hover has already made the line under the pointer current, so a click need only
                // act as Enter.
                return Key::Char(key::kEnter);
        }
    }

    // Follows the pointer over the lines; true on a click (anywhere).
    bool Hover() {
        MouseReadPosition(ui_);
        // Taken out before the release is read, since the result of that read is looked for in
        // MouseState[2] too.
        const int col = PixelColumn(ui_.MouseState[2]), row = PixelRow(ui_.MouseState[3]);
        if (row >= 1 && row <= kRows && col >= 1 && col <= kCols) {
            const char cell = ui_.ClickMap[static_cast<size_t>((row - 1) * kCols + col - 1)];
            if (cell != ' ') {
                const int k = cell - '0';
                if (k == previous_) {
                    Highlight();
                } else {
                    // The new line must be current before Highlight runs, as that may step on from
                    // a title line. keyFlag_ is false during the wait, so neither call moves the
                    // pointer from under the hand.
                    current_ = k;
                    DrawPrevious();
                    Highlight();
                    previous_ = current_;
                }
            }
        }
        MouseReadRelease(ui_, 0);
        return ui_.MouseState[2] == 1;
    }

    void LookUpHotKey(char c) {
        const std::string& hot = layout_.hotKeys;
        // The first match wins, so a separator, which repeats the key of the line above it, does
        // not take that key. Only the highlight moves; Enter is still needed to choose.
        const size_t at = hot.find(c);
        if (at != std::string::npos) current_ = static_cast<int>(at) + 1;
    }

    void HandleKey(Key key) {
        if (key.IsScan()) {
            HandleScan(key.Code());
            return;
        }
        const uint8_t code = key.Code();
        if (code == key::kEnter) {
            IdleSwitchOff(ui_);
            End(kMenuEnter);
        } else if (code == key::kEscape) {
            End(kMenuEscape);
        } else if (code == key::kTab || code == key::kSpace) {
            HandleScan(scan::kDown);
        } else if (code >= 36 && code <= 122) {
            // The hot keys are held in capitals, so small letters must be raised to match.
            LookUpHotKey(AsciiUpper(static_cast<char>(code)));
        }
    }

    void HandleScan(int scan) {
        struct FunctionKeys {
            int first, ending;
        };
        // Each row covers ten consecutive scan codes: kShiftF1 + 2 ends the menu with function key
        // 3.
        static constexpr FunctionKeys kFunctionKeys[] = {
            {scan::kF1, kMenuFunctionKey},
            {scan::kShiftF1, kMenuShiftFunctionKey},
            {scan::kCtrlF1, kMenuCtrlFunctionKey},
            {scan::kAltF1, kMenuAltFunctionKey},
        };
        switch (scan) {
            case scan::kDown:
                Step(+1);
                direction_ = +1;
                break;
            case scan::kUp:
            case scan::kShiftTab:
                Step(-1);
                direction_ = -1;
                break;
            case scan::kHome:
            case scan::kPageUp:
                current_ = 1;
                direction_ = +1;
                break;
            case scan::kEnd:
            case scan::kPageDown:
                current_ = n_;
                direction_ = -1;
                break;
            case scan::kRight:
                End(kMenuRight);
                break;
            case scan::kLeft:
                End(kMenuLeft);
                break;
            default:
                for (const auto& f : kFunctionKeys) {
                    if (scan >= f.first && scan < f.first + 10) End(f.ending, scan - f.first + 1);
                }
                break;
        }
        if (!ended_ && scan >= scan::kAltQ && scan <= scan::kAltM) {
            LookUpHotKey(kAltLetters[static_cast<size_t>(scan - scan::kAltQ)]);
        }
    }

    Ui& ui_;
    // Held by reference, so the layout and the request must outlive the selection.
    const MenuLayout& layout_;
    const MenuRequest& request_;
    const int x_, y_, n_, style_, w_;
    const int idleChoice_;
    int current_ = 1, previous_ = 1, direction_ = +1;
    int ending_ = kMenuEscape, functionKey_ = 0;
    double start_ = 0;
    bool keyFlag_ = false;
    bool ended_ = false;
};

}  // namespace

void DrawMenuLine(Ui& ui, int x, int row, int w, std::string_view mark, std::string_view text,
                  int style) {
    const auto& ct = ui.ColourTable;
    const char m = mark.empty() ? '\0' : mark[0];
    if (m == '-' || m == '=') {
        const Junctions j = JunctionsFor(style);
        std::string line(1, m == '-' ? j.singleLeft : j.doubleLeft);
        // With its two junctions the separator is w + 6 cells wide, the same as the frame it
        // joins.
        line.append(static_cast<size_t>(w + 4), m == '-' ? '\xC4' : '\xCD');
        line += m == '-' ? j.singleRight : j.doubleRight;
        WriteAt(ui, row, x, line, ct[Slot::kMenuFrameFg], ct[Slot::kMenuFrameBg]);
        return;
    }
    const auto look = std::find_if(std::begin(kLooks), std::end(kLooks),
                                   [m](const MarkLook& l) { return l.mark == m; });
    if (look == std::end(kLooks) || mark.size() != 1) {
        Beep(ui);
        return;
    }
    const Colour fg = ct[look->fg], bg = ct[look->bg];
    std::string padded(text);
    // Two cells of prefix and w + 2 of text fill the w + 4 cells inside the frame, so a repaint
    // leaves nothing of the old colours.
    if (padded.size() < static_cast<size_t>(w + 2)) padded.resize(static_cast<size_t>(w + 2), ' ');
    WriteAt(ui, row, x + 1, look->prefix, fg, bg);
    const size_t hash = padded.find('#');
    if (hash == std::string::npos || hash + 1 >= padded.size()) {
        WriteAt(ui, row, x + 3, padded, fg, bg);
        return;
    }
    const int col = x + 3 + static_cast<int>(hash);
    WriteAt(ui, row, x + 3, padded.substr(0, hash), fg, bg);
    WriteAt(ui, row, col, padded.substr(hash + 1, 1), ct[Slot::kMenuHotKeyFg],
            ct[Slot::kMenuHotKeyBg]);
    // The "#" itself is not shown; the extra blank makes up for its cell and keeps the row at full
    // width.
    WriteAt(ui, row, col + 1, padded.substr(hash + 2) + " ", fg, bg);
}

const std::string& MenuLine(const MenuRequest& m, int i) {
    // A static, so that the reference returned for a line number out of range stays valid.
    // LayOutMenu relies on that empty string to find the end of the list.
    static const std::string kNone;
    if (i == 0) return m.title;
    return i >= 1 && static_cast<size_t>(i) <= m.lines.size() ? m.lines[static_cast<size_t>(i - 1)]
                                                              : kNone;
}

namespace {

// A line's hot key: the character after its "#", " " for none; a separator,
// or a line whose mark draws nothing, repeats the key of the line above.
std::string HotKeyOf(const std::string& line, int w, const std::string& above) {
    const char mark = MarkOf(line);
    const bool drawn = std::any_of(std::begin(kLooks), std::end(kLooks),
                                   [&](const MarkLook& l) { return l.mark == mark; });
    if (!drawn || line.empty()) return above;
    std::string padded = line.substr(1);
    if (padded.size() < static_cast<size_t>(w + 2)) padded.resize(static_cast<size_t>(w + 2), ' ');
    // Searched in the padded text as DrawMenuLine does, so the key found is the character shown in
    // the hot-key colours.
    const size_t hash = padded.find('#');
    if (hash == std::string::npos || hash + 1 >= padded.size()) return " ";
    return padded.substr(hash + 1, 1);
}

}  // namespace

MenuLayout LayOutMenu(const MenuRequest& m) {
    MenuLayout layout;
    // Counts up to the first empty line or kMostMenuLines. It starts at 1, so a menu has at least
    // one line, even an empty one, and Step never divides by zero.
    int n = 1;
    while (n < kMostMenuLines && !MenuLine(m, n + 1).empty()) ++n;
    layout.lines = n;
    int w = static_cast<int>(m.title.size());
    for (int i = 1; i <= n; ++i) w = std::max(w, static_cast<int>(MenuLine(m, i).size()));
    layout.width = w;
    // Moves the box left to keep its shadow on the screen: left 60 with w 20 gives 86 > 79, so
    // left becomes 53, the frame ends at column 78 and the shadow at 79.
    layout.left = m.left + w + 6 > 79 ? 79 - (w + 6) : m.left;
    const int h = m.title.empty() ? n + 2 : n + 4;
    // A title adds its own row and a separator. A box that is too low moves up: h 14 at top 15
    // gives 29 > 25, so top becomes 10 and the frame ends on row 23.
    layout.top = h + m.top > 25 ? 24 - h : m.top;
    std::string above = " ";
    for (int i = 1; i <= n; ++i) {
        above = HotKeyOf(MenuLine(m, i), w, above);
        // One character is added per line, so a position in the string plus 1 is the line number.
        layout.hotKeys += above;
    }
    layout.hotKeys = AsciiUpper(layout.hotKeys);
    return layout;
}

namespace {

void DrawMenu(Ui& ui, const MenuRequest& m, const MenuLayout& layout) {
    ui.ClickMap.assign(kCells, ' ');
    const auto& ct = ui.ColourTable;
    const int x = layout.left, n = layout.lines, w = layout.width, style = m.frame;
    int y = layout.top;
    const std::string& title = m.title;
    const int h = title.empty() ? n + 2 : n + 4;
    // Saved before the shadow is painted, so that the slot holds the screen without any part of
    // the menu.
    SaveScreen(ui, m.slot);
    // One cell right and down of the box; the frame and lines painted next leave its right and
    // bottom edges showing.
    FillBox(ui, x + 1, y + 1, w + 6, h, ' ', Colour::kBlack, Colour::kBlack);  // the shadow
    if (style != 0) {
        DrawFrame(ui, x, y, w + 6, h, style, ct[Slot::kMenuFrameBg], ct[Slot::kMenuFrameFg]);
    }
    if (!title.empty()) {
        // The right side gets one blank more for odd remainders, and the resize cuts any excess: w
        // 20 and a title of 7 give 8 + 7 + 9 = 24, a title of 8 gives 25, cut to 24.
        const int p = (w + 4 - static_cast<int>(title.size())) / 2;
        std::string row = std::string(static_cast<size_t>(std::max(p, 0)), ' ') + title +
                          std::string(static_cast<size_t>(std::max(p + 1, 0)), ' ');
        row.resize(static_cast<size_t>(w + 4));
        const Colour titleBg = ct[Slot::kMenuFrameBg] != Colour::kBlack ? ct[Slot::kMenuFrameBg]
                                                                        : ct[Slot::kMenuFrameFg];
        WriteAt(ui, y + 1, x + 1, row, ct[Slot::kMenuLineFg], titleBg);
        DrawMenuLine(ui, x, y + 2, w, "=", "", style);
        y += 2;
    }
    for (int i = 1; i <= n; ++i) {
        const std::string& line = MenuLine(m, i);
        const char mark = MarkOf(line);
        if (mark != '-' && mark != '=') {
            for (int c = x + 1; c <= x + w + 4 && c <= kCols; ++c) {
                if (y + i >= 1 && y + i <= kRows && c >= 1) {
                    ui.ClickMap[static_cast<size_t>((y + i - 1) * kCols + c - 1)] =
                        static_cast<char>('0' + i);
                }
            }
        }
        DrawMenuLine(ui, x, y + i, w, std::string_view(line).substr(0, line.empty() ? 0 : 1),
                     line.empty() ? "" : std::string_view(line).substr(1), style);
    }
}

void UseColours(Ui& ui, const MenuRequest& m) {
    if (!m.colourSlots) return;
    for (size_t i = 0; i < kMenuColourParameters.size(); ++i) {
        // Written into the shared colour table, so the colours stay in force after the menu has
        // ended.
        ui.ColourTable[kMenuColourParameters[i]] = ui.ColourTable[(*m.colourSlots)[i]];
    }
}

}  // namespace

MenuChoice MenuRequest::Show(Ui& ui) const {
    UseColours(ui, *this);
    const MenuLayout layout = LayOutMenu(*this);
    DrawMenu(ui, *this, layout);
    // With highlight 0 the menu is only drawn, and nothing waits for a key.
    if (highlight == 0) return {};
    return MenuSelection(ui, layout, *this, highlight, idleChoice).Run();
}

MenuChoice MenuRequest::Settle(Ui& ui, int againIdleChoice, MenuLeft onLeft) const {
    UseColours(ui, *this);
    const MenuLayout layout = LayOutMenu(*this);
    DrawMenu(ui, *this, layout);
    MenuChoice choice = MenuSelection(ui, layout, *this, highlight, idleChoice).Run();
    auto leaves = [&] {
        return choice.ending == kMenuEscape ||
               (onLeft == MenuLeft::kLeaves && choice.ending == kMenuLeft);
    };
    while (!choice.chosen() && !leaves()) {
        // Goes on from the line where the last round ended, on the menu already on the screen.
        // Drawing it again would save the menu itself into the slot.
        choice = MenuSelection(ui, layout, *this, choice.line, againIdleChoice).Run();
    }
    return choice;
}

}  // namespace kamix
