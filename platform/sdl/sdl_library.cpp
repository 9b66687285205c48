/*
 * Opens SDL2 on the first call of Sdl(), configures it before handing it out, and runs subsystem
 * starts and stops under one mutex.
 */
#include "platform/sdl/sdl_library.h"

#include <mutex>

extern "C" {
static void IgnoreSdlLog(void*, int, SDL_LogPriority, const char*) {}
}

namespace kamix {
namespace {

const SdlLibrary* Load() {
    const SdlLibrary* sdl =
        LoadLibraryTable<SdlLibrary>("libSDL2-2.0.so.0", [](void* library, SdlLibrary& table) {
            return true KAMIX_SDL_FUNCTIONS(KAMIX_LIBRARY_RESOLVE);
        });
    if (sdl == nullptr) return nullptr;
    sdl->SDL_LogSetOutputFunction(IgnoreSdlLog, nullptr);
    // SDL reads this hint as it initialises, so it must be set before any SDL_InitSubSystem.
    sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl->SDL_SetHint(SDL_HINT_APP_NAME, "KAMIX");
    return sdl;
}

}  // namespace

const SdlLibrary* Sdl() {
    // Concurrent first callers wait for one Load(); a null result is kept too.
    static const SdlLibrary* const loaded = Load();
    return loaded;
}

namespace {
std::mutex subsystemMutex;
}  // namespace

int SdlInitSubSystem(Uint32 flags) {
    std::lock_guard lock(subsystemMutex);
    return Sdl()->SDL_InitSubSystem(flags);
}

void SdlQuitSubSystem(Uint32 flags) {
    std::lock_guard lock(subsystemMutex);
    Sdl()->SDL_QuitSubSystem(flags);
}

}  // namespace kamix
