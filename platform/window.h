// The window backend: the 80 x 25 screen in a window of its own on the
// desktop, drawn with the VGA's font and colours; keys from the desktop's
// keyboard and text input as the same keys as the terminal's, the window's mouse
// through the same mouse driver, the same speaker and printer. Closing the
// window asks the program to end (Platform::EndRequested()).
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace kamix {

// When each step of the window's start ended, from the call: the time
// passed and the process's processor time used, in seconds. What the first
// frame waits for (the benchmark of the first frame).
struct WindowStartTimes {
    struct Step {
        double wall = 0, cpu = 0;
    };
    Step sdlLoaded;    // SDL2 and the libraries it needs mapped
    Step videoReady;   // the display reached (SDL's video)
    Step fontRead;     // the console font
    Step windowShown;  // the window created and mapped
    Step ready;        // the backend around it (keys, mouse, speaker, printer)
    Step firstFrame;   // a first picture (the blank screen) sent to the display
};

// The window, open. Nothing when it cannot be had: `noDisplay`
// says whether for want of a display (or of SDL2, which reaches it); the
// reason, in French, goes to `problem`. The window's first picture is the
// program's first screen, at its first present. `times`, when given,
// receives the times of its steps; the window then sends the blank screen
// as its first picture, to time it.
std::unique_ptr<Platform> OpenWindow(FileStore files, std::string* problem, bool* noDisplay,
                                     WindowStartTimes* times = nullptr);

}  // namespace kamix
