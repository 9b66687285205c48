// Printing steps: every line goes to the printer under the printer-error
// dialog. When the printer does not take a line, the dialog offers to print
// it again or to switch the printer log off; the second choice abandons what
// was printing and continues at the main screen.
#pragma once

#include <string_view>

#include "toolkit/globals.h"

namespace kamix {

// Prints one line (code page 437) and its line end, under the printer-error
// dialog. May throw Jump{Place::kMainScreen}.
void PrintGuarded(Globals& g, std::string_view line);

}  // namespace kamix
