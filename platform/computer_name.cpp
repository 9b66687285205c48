/*
 * Gives the host name without its control bytes, or an empty string on failure.
 */
#include <unistd.h>

#include <climits>

#include "platform/platform.h"

namespace kamix {

std::string Platform::ComputerName() {
    char name[HOST_NAME_MAX + 1] = {};
    // The last byte stays zero, so a name cut short still ends.
    if (::gethostname(name, sizeof name - 1) != 0) return "";
    std::string shown;
    for (const char* c = name; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte >= 32 && byte != 127) shown += *c;
    }
    return shown;
}

}  // namespace kamix
