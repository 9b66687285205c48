// SDL2, loaded the first time a part of the program needs it: the audio
// output at the first sound, the window backend at its start. Loaded once for
// the process, whoever asks first; the functions are reached through the
// table, never by their names (the program does not link SDL2).
#pragma once

#include <SDL.h>

#include "platform/dynamic_library.h"

// The SDL functions the program calls, one row each. A part that needs
// another function adds its row here.
#define KAMIX_SDL_FUNCTIONS(ROW)        \
    ROW(SDL_SetHint)                    \
    ROW(SDL_GetError)                   \
    ROW(SDL_LogSetOutputFunction)       \
    ROW(SDL_InitSubSystem)              \
    ROW(SDL_QuitSubSystem)              \
    ROW(SDL_GetCurrentVideoDriver)      \
    ROW(SDL_OpenAudioDevice)            \
    ROW(SDL_PauseAudioDevice)           \
    ROW(SDL_CloseAudioDevice)           \
    ROW(SDL_GetDisplayUsableBounds)     \
    ROW(SDL_GetWindowDisplayMode)       \
    ROW(SDL_CreateWindow)               \
    ROW(SDL_DestroyWindow)              \
    ROW(SDL_SetWindowMinimumSize)       \
    ROW(SDL_GetWindowFlags)             \
    ROW(SDL_SetWindowFullscreen)        \
    ROW(SDL_GetWindowDisplayIndex)      \
    ROW(SDL_GetDisplayBounds)           \
    ROW(SDL_GetWindowPosition)          \
    ROW(SDL_SetWindowPosition)          \
    ROW(SDL_GetWindowSize)              \
    ROW(SDL_SetWindowSize)              \
    ROW(SDL_SetWindowBordered)          \
    ROW(SDL_RaiseWindow)                \
    ROW(SDL_WarpMouseInWindow)          \
    ROW(SDL_GetWindowSurface)           \
    ROW(SDL_UpdateWindowSurface)        \
    ROW(SDL_UpdateWindowSurfaceRects)   \
    ROW(SDL_CreateRGBSurfaceWithFormat) \
    ROW(SDL_FreeSurface)                \
    ROW(SDL_MapRGB)                     \
    ROW(SDL_FillRect)                   \
    ROW(SDL_UpperBlit)                  \
    ROW(SDL_ShowCursor)                 \
    ROW(SDL_StartTextInput)             \
    ROW(SDL_PollEvent)                  \
    ROW(SDL_PushEvent)                  \
    ROW(SDL_WaitEventTimeout)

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

// SDL_InitSubSystem and SDL_QuitSubSystem, one call at a time in the
// process. SDL keeps its subsystems' reference counts unguarded, and the
// speaker closes its output on a thread of its own while the window's
// thread may be starting or ending the video: every part goes through these.
// Pre: Sdl() is not null.
int SdlInitSubSystem(Uint32 flags);
void SdlQuitSubSystem(Uint32 flags);

}  // namespace kamix
