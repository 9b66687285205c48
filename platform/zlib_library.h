// gzip streams uncompressed: the window's font ships gzip-compressed. On the
// desktop zlib is loaded the first time a compressed file is read (a
// terminal run never maps it); the browser has no zlib, and its font is
// unpacked when the site is built.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kamix {

// The bytes of a gzip stream uncompressed; nothing when they are not one
// (or are cut short), or zlib is missing. At most `limit` bytes come out.
std::optional<std::string> Gunzip(std::string_view gz, size_t limit = 1 << 20);

}  // namespace kamix
