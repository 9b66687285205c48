// The quit confirmation, through which every normal way out of the program
// passes, and the end of the program.
#pragma once

#include "toolkit/globals.h"
#include "toolkit/places.h"

namespace kamix {

// Asks whether to leave. Leaving goes on to the end of the program; staying
// goes back to the place that ReturnPoint names.
Place ConfirmQuit(Globals& g);

// Where ReturnPoint says the pupil goes back to: 0 the main screen, 1 the main
// menu, 2, 3 and 5 the menus of subjects 1, 2 and 3, 7 the options menu, 8
// the exercise menu.
Place ReturnPlace(Globals& g);

// Offers the printed report when the printer log is on, saves the results
// and the roster, and goes on to the common ending.
Place EndProgram(Globals& g);

}  // namespace kamix
