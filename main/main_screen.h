// The restart points: the main screen and the main menu.
#pragma once

#include "main/places.h"
#include "main/program_state.h"

namespace kamix {

Place RunMainScreen(ProgramState& s);

// The page pattern over rows 5 to 25, as behind every menu.
void FillPagePattern(Ui& ui);

// The two help lines on rows 24 and 25.
void WriteHelpLines(Ui& ui, const TextBank& texts);

}  // namespace kamix
