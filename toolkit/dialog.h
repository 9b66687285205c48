// Text panels and dialog boxes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "toolkit/screen.h"
#include "toolkit/ui.h"

namespace kamix {

// A framed panel of mark-up lines, widened to its longest line and kept on
// the screen; it stays there after Show() (the caller restores `slot`),
// which waits first as `wait` says.
struct TextPanelRequest {
    enum Wait { kNoWait = 0, kWaitKey = 2, kWaitAnyKey = 1 };
    int left = 1, top = 1, width = 80, height = 3, frame = kSingleFrame;
    ScreenSlot slot = ScreenSlot::kDialog;  // the ScreenStore slot that keeps the screen under it
    Wait wait = kNoWait;
    std::vector<std::string> lines{};  // height - 2 of them; those missing are blank
    void Show(Ui& ui) const;
};

// How tall a dialog's buttons are (any other value counts as the first).
enum class ButtonHeight { kThreeRows = 0, kFiveRows = 1, kSevenRows = 2 };
// How many columns a dialog is wider than the row of its buttons (any other
// value counts as the first).
enum class DialogWidening {
    k6Columns = 0,
    k10Columns = 1,
    k14Columns = 2,
    k18Columns = 3,
    k22Columns = 4,
    k26Columns = 5,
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
                          ButtonHeight height, DialogWidening widening, int top, int left);

// A centred message box with up to three message lines and up to three
// buttons. Show() returns the button picked with the keyboard or the mouse
// (1..3), `idleChoice` when the pupil stays idle, 0 for a box without
// buttons (it waits for any key). The screen is restored before it returns.
// A dialog wider than 79 columns ends the program (ImmediateExit).
struct DialogRequest {
    std::array<std::string, 3> messages{};
    std::array<std::string, 3> buttons{};
    int defaultButton = 1;
    ButtonHeight height = ButtonHeight::kThreeRows;
    DialogWidening widening = DialogWidening::k6Columns;
    ScreenSlot slot = ScreenSlot::kDialog;  // the ScreenStore slot that keeps the screen under it
    int top = 0;                            // 0: centred
    int left = 0;                           // 0: centred
    int idleChoice = 1;
    int Show(Ui& ui) const;
};

}  // namespace kamix
