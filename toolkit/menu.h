// The menu widget: a shadowed box of lines, one highlighted, moved with the
// arrows, picked with Enter, a hot key or the mouse, left with Escape or the
// left and right arrows.
//
// The lines' first character is the mark: " " ordinary, "V" ticked, "T" a
// title line, "-" and "=" separators; "#" stands before the hot-key
// character. A choice ends with Enter, a click or the idle choice; Escape;
// the right or the left arrow; F1..F10 plain, with Shift, Ctrl or Alt.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/screen.h"
#include "toolkit/ui.h"

namespace kamix {

// One line of a menu box of width w at (row, x), in the menu colours; a mark
// that is none of the marks beeps and draws nothing.
void DrawMenuLine(Ui& ui, int x, int row, int w, std::string_view mark, std::string_view text,
                  int style);

// The menu's colour parameters, in the order MenuRequest::colourSlots fills
// them: frame background and foreground, ordinary line, highlighted line,
// hot key.
inline constexpr std::array<Slot, 8> kMenuColourParameters = {
    Slot::kMenuFrameBg,     Slot::kMenuFrameFg,     Slot::kMenuLineBg,   Slot::kMenuLineFg,
    Slot::kMenuHighlightBg, Slot::kMenuHighlightFg, Slot::kMenuHotKeyBg, Slot::kMenuHotKeyFg};

// How a menu choice ended.
enum MenuEnding : int {
    kMenuEnter = 1,
    kMenuEscape = 0,
    kMenuRight = -1,
    kMenuLeft = -2,
    kMenuFunctionKey = -3,
    kMenuShiftFunctionKey = -4,
    kMenuCtrlFunctionKey = -5,
    kMenuAltFunctionKey = -6,
};

struct MenuChoice {
    int ending = kMenuEscape;
    int line = 1;
    int functionKey = 0;  // 1..10, after a function key
    std::string text{};   // the line it ended on, mark included
    bool chosen() const { return ending == kMenuEnter || ending == kMenuRight; }
};

// A menu's eight colours, as slots of the ColourTable.
using MenuColours = std::array<Slot, 8>;

// Whether the left arrow leaves a menu (back to the one before) or is a key
// that chooses nothing.
enum class MenuLeft { kLeaves, kWaitsAgain };

// The most lines a menu shows; the lines end at the first empty one after
// the first.
inline constexpr int kMostMenuLines = 18;

// A menu: a shadowed box at (top, left), kept on the screen after it returns
// (the caller restores `slot`), its colours those of the eight slots given
// (none given: the menu colours as they stand).
struct MenuRequest {
    int left = 1, top = 1, frame = kDoubleTopFrame;
    ScreenSlot slot =
        ScreenSlot::kFirstMenu;  // the ScreenStore slot that keeps the screen under it
    int highlight = 1;           // the line highlighted first; 0: drawn only, nothing chosen
    std::optional<MenuColours> colourSlots{};
    int idleChoice = 1;  // the line an idle pupil's menu chooses
    std::string title{};
    std::vector<std::string> lines{};
    // Draws the menu and waits for one choice.
    MenuChoice Show(Ui& ui) const;
    // Draws the menu and waits until the pupil picks a line (Enter, the right
    // arrow, a click or the idle choice) or leaves it (Escape, or the left
    // arrow); endings that choose nothing, such as the function keys, wait
    // again from the line they ended on, an idle pupil then choosing
    // `againIdleChoice`.
    MenuChoice Settle(Ui& ui, int againIdleChoice, MenuLeft onLeft = MenuLeft::kLeaves) const;
};

// Where a menu stands once fitted on the screen: moved left to end by
// column 78 and up to end by row 23; its lines, its width (the longest line
// or the title), and its hot keys, one a line in capitals (" " for none; a
// separator repeats the line above).
struct MenuLayout {
    int left = 1, top = 1, lines = 1, width = 0;
    std::string hotKeys;
};
MenuLayout LayOutMenu(const MenuRequest& m);

// Line i of a menu, from 1; 0 is the title; "" past the last.
const std::string& MenuLine(const MenuRequest& m, int i);

}  // namespace kamix
