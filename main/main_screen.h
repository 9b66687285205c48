// The restart points: choosing the pupil, the main screen, the main menu.
#pragma once

#include "toolkit/globals.h"
#include "toolkit/places.h"

namespace kamix {

Place RunChoosePupil(Globals& g);
Place RunMainScreen(Globals& g);

// The page pattern over rows 5 to 25, as behind every menu.
void FillPagePattern(Globals& g);

// The two help lines (TextBank 1 and 2) on rows 24 and 25.
void WriteHelpLines(Globals& g);

}  // namespace kamix
