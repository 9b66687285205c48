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

// The window, open and drawn. Nothing when it cannot be had: `noDisplay`
// says whether for want of a display (or of SDL2, which reaches it); the
// reason, in French, goes to `problem`.
std::unique_ptr<Platform> OpenWindow(FileStore files, std::string* problem, bool* noDisplay);

}  // namespace kamix
