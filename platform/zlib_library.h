// zlib, loaded the first time a compressed file is read: the window's font
// ships gzip-compressed. A terminal run never maps it. The functions are
// reached through the table, never by their names (the program does not
// link zlib).
#pragma once

#include <zlib.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/dynamic_library.h"

// The zlib functions the program calls, one row each.
#define KAMIX_ZLIB_FUNCTIONS(ROW) \
    ROW(inflateInit2_)            \
    ROW(inflate)                  \
    ROW(inflateEnd)

namespace kamix {

struct ZlibLibrary {
    KAMIX_ZLIB_FUNCTIONS(KAMIX_LIBRARY_MEMBER)
};

// The loaded library; null when zlib is not installed (or lacks a function
// of the table), and then it is not tried again.
const ZlibLibrary* Zlib();

// The bytes of a gzip stream uncompressed; nothing when they are not one
// (or are cut short), or zlib is missing. At most `limit` bytes come out.
std::optional<std::string> Gunzip(std::string_view gz, size_t limit = 1 << 20);

}  // namespace kamix
