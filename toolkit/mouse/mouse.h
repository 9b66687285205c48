// The mouse procedures: each makes one call of the platform's mouse and
// copies what it answers into MouseState. Callers make no mouse call unless MouseOn.
#pragma once

#include <cstdint>

#include "toolkit/ui.h"

namespace kamix {

// True when a mouse answered.
bool MouseReset(Ui& ui);  // 1 = status (0: none), 2 = buttons
void MouseShow(Ui& ui);
void MouseHide(Ui& ui);
void MouseReadPosition(Ui& ui);  // 1 = buttons, 2 = h, 3 = v
void MouseMoveTo(Ui& ui, int h, int v);
void MouseReadRelease(Ui& ui, int button);  // 1 = buttons, 2 = releases, 3 = h, 4 = v
void MouseSetPointer(Ui& ui, uint16_t screenMask, uint16_t pointerMask);

// The text-mode pointer of the colour scheme in force: the cell under it
// kept and shown white on green, or a blinking bright block in monochrome.
void MouseSetSchemePointer(Ui& ui);

// A click: exactly one release of the left button since the last call (two
// or more between polls are not a click). False when the mouse is not in use.
bool MouseClicked(Ui& ui);

// The screen cell of a pixel position.
constexpr int PixelColumn(int h) {
    return h / 8 + 1;
}
constexpr int PixelRow(int v) {
    return v / 8 + 1;
}
constexpr int CellPixel(int colOrRow) {
    return (colOrRow - 1) * 8;
}

}  // namespace kamix
