// The menu widget: a shadowed box of lines, one highlighted, moved with the
// arrows, picked with Enter, a hot key or the mouse, left with Escape or the
// left and right arrows.
//
// In: LineList 0 the title ("" for none), 1..n the lines (first character
// the mark: " " ordinary, "V" ticked, "T" a title line, "-" and "=" separators;
// "#" before the hot-key character), LineList n + 1 = ""; ToolArgs 1 left
// column, 2 top row, 4 frame style, 5 ScreenStore slot, 8 line to highlight
// first (ShowMenu: 0 = draw only); ColourTable 2..9; IdleChoice.
// Out: ToolArgs 1, 2 after fitting the box on the screen, 3 = n; LineList
// n + 1 the hot-key list; after a choice ToolArgs 6 how it ended (1 Enter,
// a click or the idle choice; 0 Escape; -1 right arrow; -2 left arrow; -3..-6
// F1..F10 plain, with Shift, Ctrl, Alt), 7 the line, 9 the function key.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/ui.h"

namespace kamix {

void ShowMenu(Ui& ui);
void DrawMenu(Ui& ui);
void ChooseMenuLine(Ui& ui);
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
    int functionKey = 0;
    bool chosen() const { return ending == kMenuEnter || ending == kMenuRight; }
};

// A menu's eight colours, as slots of the ColourTable.
using MenuColours = std::array<Slot, 8>;

// Typed front door to ShowMenu: copies the colours of the eight slots into the
// menu's colour parameters (none given: the parameters as they stand), fills
// the slots and lines, sets IdleChoice and shows the menu.
struct MenuRequest {
    int left = 1, top = 1, frame = 4, slot = 1;
    int highlight = 1;  // 0: draw only
    std::optional<MenuColours> colourSlots{};
    int idleChoice = 1;
    std::string title{};
    std::vector<std::string> lines{};
    MenuChoice Show(Ui& ui) const;
};

// Waits again on the menu as drawn, from its current line.
MenuChoice ChooseAgain(Ui& ui, int idleChoice);

// Whether the left arrow leaves a menu (back to the one before) or is a key
// that chooses nothing.
enum class MenuLeft { kLeaves, kWaitsAgain };

// Waits again on the menu as drawn until the pupil picks a line (Enter, the
// right arrow, a click or the idle choice) or leaves it (Escape, or the left
// arrow); endings that choose nothing, such as the function keys, wait again.
MenuChoice Settle(Ui& ui, MenuChoice choice, int idleChoice, MenuLeft left = MenuLeft::kLeaves);

}  // namespace kamix
