/*
 * Resolves espeak-ng's functions once, on the first call; later calls return the same pointer,
 * null after a failure.
 */
#include "platform/audio/voice_library.h"

namespace kamix {

const EspeakLibrary* Espeak() {
    static const EspeakLibrary* const loaded = LoadLibraryTable<EspeakLibrary>(
        "libespeak-ng.so.1", [](void* library, EspeakLibrary& table) {
            return true KAMIX_ESPEAK_FUNCTIONS(KAMIX_LIBRARY_RESOLVE);
        });
    return loaded;
}

}  // namespace kamix
