// Text panels and dialog boxes.
//
// ShowTextPanel draws a framed panel of mark-up lines (LineList 1 .. height
// - 2). In: ToolArgs 1 left column, 2 top row, 3 width, 4 height, 5 frame
// style, 6 ScreenStore slot, 7 wait mode (0 none, 2 WaitKey, other
// WaitAnyKey). The panel stays on the screen; the caller restores the slot.
//
// ShowDialog draws a centred message box with up to three message lines
// (LineList 1..3) and up to three buttons (LineList 4..6), and returns the
// button picked with the keyboard or the mouse, or IdleChoice when the
// pupil stays idle. In: ToolArgs 1 default button, 2 button height code, 3
// extra width code, 4 ScreenStore slot, 6 top row (0 centred), 7 left
// column (0 centred). Out: ToolArgs 1 the button (0 without buttons), 2 the
// button height, 3 the extra width. The screen is restored before it
// returns. A dialog wider than 79 columns ends the program (ImmediateExit).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "toolkit/ui.h"

namespace kamix {

void ShowTextPanel(Ui& ui);
void ShowDialog(Ui& ui);

// Typed front door to ShowTextPanel: the lines go to LineList 1 on.
struct TextPanelRequest {
    enum Wait { kNoWait = 0, kWaitKey = 2, kWaitAnyKey = 1 };
    int left = 1, top = 1, width = 80, height = 3, frame = 1, slot = 0;
    Wait wait = kNoWait;
    std::vector<std::string> lines{};  // height - 2 of them
    void Show(Ui& ui) const;
};

// Where a dialog's parts go.
struct DialogLayout {
    int messages = 0, buttons = 0;  // counts, from the last non-empty line
    int defaultButton = 1;
    int buttonHeight = 3, extraWidth = 6;
    int messageWidth = 0, labelWidth = 0, buttonWidth = 0, gap = 2;
    int width = 0, height = 0;  // the whole box
    int left = 0, top = 0;
    int buttonTop = 0;
    std::array<int, 3> buttonLeft{};
    bool tooWide() const { return width > 79; }
};

DialogLayout LayOutDialog(const std::array<std::string, 3>& messages,
                          const std::array<std::string, 3>& labels, int defaultButton,
                          int heightCode, int widthCode, int top, int left);

// Typed front door to ShowDialog: fills the slots and the lines, sets
// IdleChoice, shows the dialog and returns the button.
struct DialogRequest {
    std::array<std::string, 3> messages{};
    std::array<std::string, 3> buttons{};
    int defaultButton = 1;
    int heightCode = 0;
    int widthCode = 0;
    int slot = 0;
    int top = 0;   // 0: centred
    int left = 0;  // 0: centred
    int idleChoice = 1;
    int Show(Ui& ui) const;
};

}  // namespace kamix
