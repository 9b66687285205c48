// Whether the desktop has a window manager that makes a window full screen
// when the window asks (the freedesktop.org window manager standard: the
// manager names itself on the root window and lists the full-screen state
// among what it supports). Without one (a bare X server, a kiosk, a simple
// manager) nobody acts on the request, and the window must cover the
// display by itself.
#pragma once

#include <SDL_video.h>

namespace kamix {

// True outside X11 (Wayland's compositors all do full screen).
// Pre: `window` is open (SDL2 is loaded).
bool ManagerDoesFullScreen(SDL_Window* window);

// SDL wakes its event wait from another thread by an X event sent to the
// window over a second connection to the display. One sent as the program
// ends may reach the display after the window is destroyed on the first
// connection (the display serves its connections in its own order), and
// Xlib's default answer to that error is to end the program with status 1,
// not the status it was ending with. Called before the window is destroyed,
// this drops that one error and leaves every other to the handler before.
// Harmless on a display that is not X11: no error comes.
void ForgiveWakeUpsToAGoneWindow();

}  // namespace kamix
