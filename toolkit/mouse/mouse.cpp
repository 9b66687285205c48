/*
 * Passes mouse requests to the platform and leaves the answers in the shared MouseState, where
 * each read overwrites the last: element 2 is a horizontal position after a position read but a
 * release count after a release read.
 */
#include "toolkit/mouse/mouse.h"

namespace kamix {

bool MouseReset(Ui& ui) {
    const auto status = ui.platform.Mouse().Reset();
    ui.MouseState[1] = status.present ? kTrue : kFalse;
    ui.MouseState[2] = status.buttons;
    return status.present;
}

void MouseShow(Ui& ui) {
    ui.platform.Mouse().Show();
}

void MouseHide(Ui& ui) {
    ui.platform.Mouse().Hide();
}

void MouseReadPosition(Ui& ui) {
    const auto pos = ui.platform.Mouse().ReadPosition();
    ui.MouseState[1] = pos.buttons;
    ui.MouseState[2] = pos.h;
    ui.MouseState[3] = pos.v;
}

void MouseMoveTo(Ui& ui, int h, int v) {
    ui.platform.Mouse().MoveTo(h, v);
}

void MouseReadRelease(Ui& ui, int button) {
    const auto rel = ui.platform.Mouse().ReadRelease(button);
    ui.MouseState[1] = rel.buttons;
    ui.MouseState[2] = rel.count;
    ui.MouseState[3] = rel.h;
    ui.MouseState[4] = rel.v;
}

void MouseSetPointer(Ui& ui, uint16_t screenMask, uint16_t pointerMask) {
    ui.platform.Mouse().SetTextPointer(screenMask, pointerMask);
}

void MouseSetSchemePointer(Ui& ui) {
    if (ui.ColourMode != 0) {
        // The masks work as AND, then XOR: cell 0x1741 becomes 0x0041, then 0x2F41, the same
        // character in new colours.
        MouseSetPointer(ui, 0x00FF, 0x2F00);
    } else {
        MouseSetPointer(ui, 0x0000, 0x8FDB);
    }
}

// After true, MouseState[3] and [4] hold the pixel position of the release.
bool MouseClicked(Ui& ui) {
    if (ui.MouseOn == 0) return false;
    MouseReadRelease(ui, 0);
    return ui.MouseState[2] == 1;
}

}  // namespace kamix
