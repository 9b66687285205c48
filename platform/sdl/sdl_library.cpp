#include "platform/sdl/sdl_library.h"

extern "C" {
static void IgnoreSdlLog(void*, int, SDL_LogPriority, const char*) {}
}

namespace kamix {
namespace {

constexpr const char* kSoname = "libSDL2-2.0.so.0";

const SdlLibrary* Load() {
    void* library = OpenLibrary(kSoname);
    if (library == nullptr) return nullptr;
    static SdlLibrary table;
    if (!(true KAMIX_SDL_FUNCTIONS(KAMIX_LIBRARY_RESOLVE))) return nullptr;
    table.SDL_LogSetOutputFunction(IgnoreSdlLog, nullptr);
    table.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    table.SDL_SetHint(SDL_HINT_APP_NAME, "KAMIX");
    return &table;
}

}  // namespace

const SdlLibrary* Sdl() {
    static const SdlLibrary* const loaded = Load();
    return loaded;
}

}  // namespace kamix
