#include "toolkit/printing.h"

#include "toolkit/dialog.h"
#include "toolkit/places.h"

namespace kamix {
namespace {

// The printer-error dialog: button 1 prints the line again, button 2
// switches the log off. An idle pupil gets the second.
bool PrintAgain(Globals& g) {
    const auto& tb = g.TextBank;
    return DialogRequest{.messages = {tb[81], tb[54], tb[55]},
                         .buttons = {tb[82], tb[83], ""},
                         .defaultButton = 1,
                         .heightCode = 1,
                         .widthCode = 3,
                         .slot = 0,
                         .idleChoice = 2}
               .Show(g) == 1;
}

}  // namespace

void PrintGuarded(Globals& g, std::string_view line) {
    while (!g.platform.Print().PrintLine(line)) {
        if (!PrintAgain(g)) {
            g.PrinterOn = kFalse;
            g.platform.Print().EndJob();  // the lines the printer took still go out
            throw Jump{Place::kMainScreen};
        }
    }
}

}  // namespace kamix
