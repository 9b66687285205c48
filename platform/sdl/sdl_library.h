// SDL2, loaded the first time a part of the program needs it: the audio
// output at the first sound, the window backend at its start. Loaded once for
// the process, whoever asks first; the functions are reached through the
// table, never by their names (the program does not link SDL2).
#pragma once

#include <SDL.h>

#include "platform/dynamic_library.h"

// The SDL functions the program calls, one row each. A part that needs
// another function adds its row here.
#define KAMIX_SDL_FUNCTIONS(ROW)  \
    ROW(SDL_SetHint)              \
    ROW(SDL_LogSetOutputFunction) \
    ROW(SDL_InitSubSystem)        \
    ROW(SDL_QuitSubSystem)        \
    ROW(SDL_OpenAudioDevice)      \
    ROW(SDL_PauseAudioDevice)     \
    ROW(SDL_CloseAudioDevice)

namespace kamix {

struct SdlLibrary {
    KAMIX_SDL_FUNCTIONS(KAMIX_LIBRARY_MEMBER)
};

// The loaded library, set up for this program: SDL's log goes nowhere (the
// terminal holds the screen) and SDL leaves the signals to the program,
// which restores the terminal on them. Null when SDL2 is not installed (or
// lacks a function of the table); then it is not tried again. Safe to call
// from any thread.
const SdlLibrary* Sdl();

}  // namespace kamix
