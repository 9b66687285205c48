// The options menu: the results menu, random practice, the switches for
// music, the colour scheme and the printer log, and the change of pupil.
#pragma once

#include <string>

#include "main/places.h"
#include "main/program_state.h"

namespace kamix {

Place RunOptionsMenu(ProgramState& s);

// The test print made when the printer log is switched on: the heading with
// the date, the time and the pupil's name in a frame. May throw
// PrintingGivenUp.
void TestPrint(Ui& ui, const std::string& pupilName);

}  // namespace kamix
