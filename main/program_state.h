// The main program's whole state, composed of the parts that own it: the
// toolkit's UI state, the records, and the navigation between the menus.
// Nothing mutable lives at namespace scope; every procedure takes the part
// it needs, and reaches the machine through the UI state's platform.
#pragma once

#include <cstdint>

#include "exercises/exercise_choice.h"
#include "platform/platform.h"
#include "records/records.h"
#include "report/results_menu.h"
#include "toolkit/ui.h"

namespace kamix {

// Where the pupil is in the menus, and what the menus have chosen.
struct Navigation {
    int16_t MainItem = 1;
    int16_t OptionsItem = 1;
    int16_t ChapterItem = 1;
    int16_t ExerciseItem = 3;
    // Where the quit confirmation goes back to when the pupil stays: 0 the
    // main screen, 1 the main menu, 2, 3 and 5 the menus of subjects 1, 2
    // and 3, 7 the options menu, 8 the exercise menu.
    int16_t ReturnPoint = 0;
    SubjectTitleList SubjectTitles;
    ExerciseChoice Exercise;  // Subject, Chapter, ExerciseNo and the titles
};

struct ProgramState {
    explicit ProgramState(Platform& platform) : ui(platform) {}
    Ui ui;
    Records records;
    Navigation nav;
};

}  // namespace kamix
