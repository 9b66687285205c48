#include "toolkit/printing.h"

#include "toolkit/dialog.h"

namespace kamix {
namespace {

// The printer-error dialog: button 1 prints the line again, button 2
// switches the log off. An idle pupil gets the second.
bool PrintAgain(Ui& ui) {
    const PrinterErrorWording& w = ui.PrinterError;
    return DialogRequest{.messages = w.messages,
                         .buttons = {w.retry, w.giveUp, ""},
                         .defaultButton = 1,
                         .height = ButtonHeight::kFiveRows,
                         .widening = DialogWidening::k18Columns,
                         .slot = ScreenSlot::kDialog,
                         .idleChoice = 2}
               .Show(ui) == 1;
}

}  // namespace

void PrintGuarded(Ui& ui, std::string_view line) {
    while (!ui.platform.Print().PrintLine(line)) {
        if (!PrintAgain(ui)) {
            ui.PrinterOn = false;
            ui.platform.Print().EndJob();  // the lines the printer took still go out
            throw PrintingGivenUp{};
        }
    }
}

}  // namespace kamix
