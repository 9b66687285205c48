#include "platform/web/libc_compat.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
// After <cstddef>: Emscripten's header uses size_t without declaring it.
#include <sys/random.h>

// getrandom(), which Emscripten's C library declares but does not give: the
// browser's random source through getentropy(), which takes at most 256
// bytes a call.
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

extern "C" int renameat2(int oldDir, const char* oldName, int newDir, const char* newName,
                         unsigned flags) {
    if ((flags & ~static_cast<unsigned>(RENAME_NOREPLACE)) != 0) {
        errno = EINVAL;
        return -1;
    }
    struct stat taken {};
    if ((flags & RENAME_NOREPLACE) &&
        ::fstatat(newDir, newName, &taken, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::renameat(oldDir, oldName, newDir, newName);
}
