#include "toolkit/mouse/mouse.h"

namespace kamix {

void MouseReset(Globals& g) {
    const auto status = g.platform.Mouse().Reset();
    g.MouseState[1] = status.present;
    g.MouseState[2] = status.buttons;
}

void MouseShow(Globals& g) { g.platform.Mouse().Show(); }

void MouseHide(Globals& g) { g.platform.Mouse().Hide(); }

void MouseReadPosition(Globals& g) {
    const auto pos = g.platform.Mouse().ReadPosition();
    g.MouseState[1] = pos.buttons;
    g.MouseState[2] = pos.h;
    g.MouseState[3] = pos.v;
}

void MouseMoveTo(Globals& g, int h, int v) { g.platform.Mouse().MoveTo(h, v); }

void MouseReadRelease(Globals& g, int button) {
    const auto rel = g.platform.Mouse().ReadRelease(button);
    g.MouseState[1] = rel.buttons;
    g.MouseState[2] = rel.count;
    g.MouseState[3] = rel.h;
    g.MouseState[4] = rel.v;
}

void MouseSetPointer(Globals& g, int type, uint16_t screenMask, uint16_t pointerMask) {
    g.platform.Mouse().SetTextPointer(type, screenMask, pointerMask);
}

void MouseSetSchemePointer(Globals& g) {
    if (g.ColourMode != 0) {
        MouseSetPointer(g, 0, 0x00FF, 0x2F00);
    } else {
        MouseSetPointer(g, 0, 0x0000, 0x8FDB);
    }
}

bool MouseClicked(Globals& g) {
    if (g.MouseOn == 0) return false;
    MouseReadRelease(g, 0);
    return g.MouseState[2] == 1;
}

}  // namespace kamix
