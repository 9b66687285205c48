#include "platform/window/window_manager.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <vector>

#include "platform/dynamic_library.h"

// The functions the question needs: SDL's window's X display (declared
// apart from SDL's other functions, with the X11 headers), and Xlib's, which
// SDL has loaded.
#define KAMIX_X11_FUNCTIONS(ROW) \
    ROW(XInternAtom)             \
    ROW(XGetWindowProperty)      \
    ROW(XFree)                   \
    ROW(XSetErrorHandler)
#define KAMIX_SDL_WM_FUNCTIONS(ROW) ROW(SDL_GetWindowWMInfo)

namespace kamix {
namespace {

struct X11Library {
    KAMIX_X11_FUNCTIONS(KAMIX_LIBRARY_MEMBER)
};
struct SdlWmLibrary {
    KAMIX_SDL_WM_FUNCTIONS(KAMIX_LIBRARY_MEMBER)
};

const X11Library* X11() {
    static const X11Library* const loaded =
        LoadLibraryTable<X11Library>("libX11.so.6", [](void* library, X11Library& table) {
            return true KAMIX_X11_FUNCTIONS(KAMIX_LIBRARY_RESOLVE);
        });
    return loaded;
}

const SdlWmLibrary* SdlWm() {
    static const SdlWmLibrary* const loaded =
        LoadLibraryTable<SdlWmLibrary>("libSDL2-2.0.so.0", [](void* library, SdlWmLibrary& table) {
            return true KAMIX_SDL_WM_FUNCTIONS(KAMIX_LIBRARY_RESOLVE);
        });
    return loaded;
}

// The atoms (or window ids) of a property of the root window; empty when
// it is not there.
std::vector<unsigned long> RootList(const X11Library& x, Display* d, const char* name, Atom type) {
    std::vector<unsigned long> values;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (x.XGetWindowProperty(d, DefaultRootWindow(d), x.XInternAtom(d, name, False), 0, 4096, False,
                             type, &actualType, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (actualType == type && format == 32) {
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            values.assign(longs, longs + count);
        }
        x.XFree(data);
    }
    return values;
}

using XErrorHandlerFunction = int (*)(Display*, XErrorEvent*);
XErrorHandlerFunction previousErrorHandler = nullptr;

// A wake-up sent to the window just destroyed is dropped; every other error
// goes to the handler before (SDL's, then Xlib's, which ends the program).
int ForgivingErrorHandler(Display* d, XErrorEvent* error) {
    constexpr unsigned char kSendEventRequest = 25;  // X_SendEvent in the protocol
    if (error->request_code == kSendEventRequest && error->error_code == BadWindow) return 0;
    return previousErrorHandler != nullptr ? previousErrorHandler(d, error) : 0;
}

}  // namespace

void ForgiveWakeUpsToAGoneWindow() {
    static bool installed = false;
    const X11Library* x = X11();
    if (installed || x == nullptr) return;
    installed = true;
    previousErrorHandler = x->XSetErrorHandler(ForgivingErrorHandler);
}

bool ManagerDoesFullScreen(SDL_Window* window) {
    const SdlWmLibrary* sdl = SdlWm();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (sdl == nullptr || sdl->SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    const X11Library* x = X11();
    if (x == nullptr) return true;  // SDL's X11 without Xlib cannot be: leave it to SDL
    Display* d = info.info.x11.display;
    if (RootList(*x, d, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty()) return false;
    const Atom fullScreen = x->XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    const auto supported = RootList(*x, d, "_NET_SUPPORTED", XA_ATOM);
    return std::find(supported.begin(), supported.end(), fullScreen) != supported.end();
}

}  // namespace kamix
