// The program's flow: its restart points and menus are places. Each place is
// run by a function that returns the next place, and the main loop goes from
// place to place, so the stack never grows with the pupil's wanderings.
#pragma once

namespace kamix {

enum class Place {
    kChoosePupil,   // the pupil chooser, then the main screen
    kMainScreen,    // the main screen drawn afresh, then the main menu
    kMainMenu,      // the main menu over the screen as it stands
    kSubjectMenu,   // the chapter menu of the chosen subject
    kExerciseMenu,  // the exercise menu of the chosen chapter
    kOptionsMenu,
    kResultsMenu,
    kRandomPractice,
    kRunExercise,  // the exercise runner, from the menus
    kConfirmQuit,  // the quit confirmation; Navigation::Return says where to go back
    kEndProgram,   // the end of the program, then the common ending
    kEnd,          // the common ending
};

}  // namespace kamix
