// The browser has no zlib: the page's font is unpacked when the site is
// built, so a gzip stream is never read here.
#include "platform/zlib_library.h"

namespace kamix {

std::optional<std::string> Gunzip(std::string_view, size_t) {
    return std::nullopt;
}

}  // namespace kamix
