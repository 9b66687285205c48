// The program's flow: its restart points and menus are places. Each place is
// run by a function that returns the next place, and the main loop goes from
// place to place, so the stack never grows with the pupil's wanderings.
#pragma once

namespace kamix {

enum class Place {
    kChoosePupil,     // the pupil chooser, then the main screen
    kMainScreen,      // the main screen drawn afresh, then the main menu
    kMainMenu,        // the main menu over the screen as it stands
    kSubjectMenu,     // the chapter menu of Subject
    kExerciseMenu,    // the exercise menu of Chapter
    kOptionsMenu,
    kResultsMenu,
    kRandomPractice,
    kRunExercise,     // the exercise runner, from the menus
    kConfirmQuit,     // the quit confirmation; ReturnPoint says where to go back
    kEndProgram,      // the end of the program, then the common ending
    kEnd,             // the common ending
};

// Continues at another place from deep inside a step (the printer-error
// dialog's "give up" continues at the main screen). Caught by the main loop.
struct Jump {
    Place to;
};

// Ends the program through the common ending; whoever throws it has already
// written its message lines. Caught by the program's entry.
struct FatalEnd {};

// Ends the program at once, without the common ending (a dialog too wide for
// the screen).
struct ImmediateExit {};

}  // namespace kamix
