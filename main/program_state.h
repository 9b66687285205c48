// The main program's whole state, composed of the parts that own it: the
// toolkit's UI state, the records, and the navigation between the menus.
// Nothing mutable lives at namespace scope; every procedure takes the part
// it needs, and reaches the machine through the UI state's platform.
#pragma once

#include <cstdint>

#include "exercises/exercise_choice.h"
#include "main/places.h"
#include "platform/platform.h"
#include "records/records.h"
#include "report/results_menu.h"
#include "toolkit/ui.h"

namespace kamix {

// The place the quit confirmation goes back to when the pupil stays; the
// menu of a subject names its subject.
struct QuitReturn {
    Place place = Place::kMainScreen;
    int16_t subject = 0;  // 1..3 for a subject menu, else 0
};

// Where the pupil is in the menus, and what the menus have chosen.
struct Navigation {
    int16_t MainItem = 1;
    int16_t OptionsItem = 1;
    int16_t ChapterItem = 1;
    int16_t ExerciseItem = 3;
    // Where the quit confirmation goes back to when the pupil stays.
    QuitReturn Return;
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
