// The options menu: the results menu, random practice, the switches for
// music, the colour scheme and the printer log, and the change of pupil.
#pragma once

#include "toolkit/globals.h"
#include "toolkit/places.h"

namespace kamix {

Place RunOptionsMenu(Globals& g);

// The test print made when the printer log is switched on: the heading with
// the date, the time and the pupil's name in a frame.
void TestPrint(Globals& g);

}  // namespace kamix
