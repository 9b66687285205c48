// The pull-down menus: the main menu (level 1), the chapter menu of each
// subject (level 2) and the exercise menu (level 3), built from constant
// tables and the text bank.
#pragma once

#include "main/files/subjects.h"
#include "toolkit/globals.h"
#include "toolkit/places.h"

namespace kamix {

Place RunMainMenu(Globals& g);
Place RunSubjectMenu(Globals& g);   // the menu of Subject
Place RunExerciseMenu(Globals& g);  // the exercises of Chapter

}  // namespace kamix
