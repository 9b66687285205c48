// getrandom(), which Emscripten's C library declares but does not give: the
// browser's random source through getentropy(), which takes at most 256
// bytes a call.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
// After <cstddef>: Emscripten's header uses size_t without declaring it.
#include <sys/random.h>

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned /*flags*/) {
    constexpr size_t kMostPerCall = 256;
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (size_t done = 0; done < length;) {
        const size_t n = std::min(kMostPerCall, length - done);
        if (getentropy(bytes + done, n) != 0) return -1;
        done += n;
    }
    return static_cast<ssize_t>(length);
}
