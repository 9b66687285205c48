#include "toolkit/printing.h"

#include "toolkit/places.h"

namespace kamix {

void PrintGuarded(Globals& g, std::string_view line) {
    while (!g.platform.Print().PrintLine(line)) {
        g.PrinterOn = kFalse;
        throw Jump{Place::kMainScreen};
    }
}

}  // namespace kamix
