#include "platform/zlib_library.h"

#include <zlib.h>

#include "platform/dynamic_library.h"

// The zlib functions the program calls, one row each. They are reached
// through the table, never by their names: the program does not link zlib.
#define KAMIX_ZLIB_FUNCTIONS(ROW) \
    ROW(inflateInit2_)            \
    ROW(inflate)                  \
    ROW(inflateEnd)

namespace kamix {
namespace {

struct ZlibLibrary {
    KAMIX_ZLIB_FUNCTIONS(KAMIX_LIBRARY_MEMBER)
};

// The loaded library; null when zlib is not installed (or lacks a function
// of the table), and then it is not tried again.
const ZlibLibrary* Zlib() {
    static const ZlibLibrary* const loaded =
        LoadLibraryTable<ZlibLibrary>("libz.so.1", [](void* library, ZlibLibrary& table) {
            return true KAMIX_ZLIB_FUNCTIONS(KAMIX_LIBRARY_RESOLVE);
        });
    return loaded;
}

}  // namespace

std::optional<std::string> Gunzip(std::string_view gz, size_t limit) {
    const ZlibLibrary* z = Zlib();
    if (z == nullptr) return std::nullopt;
    z_stream stream{};
    // 16 + the largest window: a gzip header, not a bare zlib one.
    if (z->inflateInit2_(&stream, 16 + MAX_WBITS, ZLIB_VERSION, sizeof stream) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data()));
    stream.avail_in = static_cast<uInt>(gz.size());
    std::string out;
    int status = Z_OK;
    while (status == Z_OK && out.size() < limit) {
        char chunk[16384];
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = z->inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - stream.avail_out);
    }
    z->inflateEnd(&stream);
    if (status != Z_STREAM_END || out.size() > limit) return std::nullopt;
    return out;
}

}  // namespace kamix
