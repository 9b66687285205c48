// The pull-down menus: the main menu (level 1), the chapter menu of each
// subject (level 2) and the exercise menu (level 3), built from constant
// tables and the text bank.
#pragma once

#include "main/places.h"
#include "main/program_state.h"

namespace kamix {

Place RunMainMenu(ProgramState& s);
Place RunSubjectMenu(ProgramState& s);   // the menu of the chosen subject
Place RunExerciseMenu(ProgramState& s);  // the exercises of the chosen chapter

}  // namespace kamix
