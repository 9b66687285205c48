/*
 * Repeats write(2) on the bytes still left until none remain or a call fails.
 */
#include "platform/fd_write.h"

#include <unistd.h>

#include <cerrno>

namespace kamix {

bool WriteAll(int fd, std::string_view bytes) {
    const int saved = errno;
    bool ok = true;
    while (ok && !bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // Interrupted before writing anything, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) bytes.remove_prefix(static_cast<size_t>(n));
    }
    if (ok) errno = saved;
    return ok;
}

}  // namespace kamix
