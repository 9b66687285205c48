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

}  // namespace kamix
