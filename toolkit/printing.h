// Printing steps: every line goes to the printer under the printer-error
// dialog. When the printer does not take a line, the dialog offers to print
// it again or to switch the printer log off; the second choice abandons what
// was printing: the log is switched off, the lines the printer took go out,
// and PrintingGivenUp is thrown for the program to go on at its main screen.
#pragma once

#include <string_view>

#include "toolkit/ui.h"

namespace kamix {

struct PrintingGivenUp {};

// Prints one line (code page 437) and its line end, under the printer-error
// dialog (its wording: Ui::PrinterError). May throw PrintingGivenUp.
void PrintGuarded(Ui& ui, std::string_view line);

}  // namespace kamix
