/*
 * Turns a font file into glyph rows in two stages: the loader reads a bounded file and unpacks it
 * if it starts with gzip's magic, then the parser checks the header and size before it copies a
 * glyph. A failure at either stage gives nullopt, not a partly filled font.
 */
#include "platform/window/console_font.h"

#include <string>

#include "platform/files.h"
#include "platform/zlib_library.h"

namespace kamix {
namespace {

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint8_t kPsf1Has512 = 0x01;  // mode bit: 512 glyphs, not 256
constexpr size_t kPsf1Header = 4;
constexpr uint8_t kGzipMagic[2] = {0x1F, 0x8B};
// A console font is a few kilobytes; anything far larger is not one.
constexpr size_t kLargestFont = 1 << 20;

bool StartsWith(std::string_view bytes, const uint8_t (&magic)[2]) {
    return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == magic[0] &&
           static_cast<uint8_t>(bytes[1]) == magic[1];
}

}  // namespace

std::optional<ConsoleFont> ReadPsf1(std::string_view bytes) {
    if (bytes.size() < kPsf1Header || !StartsWith(bytes, kPsf1Magic)) return std::nullopt;
    const auto mode = static_cast<uint8_t>(bytes[2]);
    const auto rows = static_cast<uint8_t>(bytes[3]);
    const size_t count = (mode & kPsf1Has512) ? 512 : 256;
    // 256 glyphs of 16 rows need 4 + 256 * 16 = 4100 bytes and 512 need 8196, so the copy below
    // stays inside `bytes`.
    if (rows != ConsoleFont::kHeight || bytes.size() < kPsf1Header + count * rows) {
        return std::nullopt;
    }
    ConsoleFont font;
    for (size_t g = 0; g < font.glyphs.size(); ++g) {
        for (size_t r = 0; r < rows; ++r) {
            font.glyphs[g][r] = static_cast<uint8_t>(bytes[kPsf1Header + g * rows + r]);
        }
    }
    return font;
}

std::optional<ConsoleFont> LoadConsoleFont(const std::filesystem::path& path) {
    // Read as the program's own files are: a regular file only, bounded.
    FileRead file = FileStore(path.parent_path()).Read(path.filename().string(), kLargestFont);
    if (!file.ok()) return std::nullopt;
    std::string bytes = std::move(file.bytes);
    // The first two bytes decide, not the file's name; the unpacked size has the same bound as the
    // file.
    if (StartsWith(bytes, kGzipMagic)) {
        auto plain = Gunzip(bytes, kLargestFont);
        if (!plain) return std::nullopt;
        bytes = std::move(*plain);
    }
    return ReadPsf1(bytes);
}

}  // namespace kamix
