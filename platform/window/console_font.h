// The window's screen font: the 256 glyphs of 8 x 16 pixels of the VGA's
// text mode, in code page 437 order, read at run time from a Linux console
// font (PSF1). The font is the system's (Debian's console-data package), not
// the project's.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace kamix {

inline constexpr const char* kConsoleFontPath = "/usr/share/consolefonts/default8x16.psf.gz";

struct ConsoleFont {
    static constexpr int kWidth = 8, kHeight = 16;
    // One byte a pixel row, top first; the leftmost pixel is bit 7.
    using Glyph = std::array<uint8_t, kHeight>;
    std::array<Glyph, 256> glyphs{};
};

// The glyphs of a PSF1 font's bytes: nothing unless they are a PSF1 font of
// 16 pixel rows (its first 256 glyphs are taken; a Unicode table after them
// is not read).
std::optional<ConsoleFont> ReadPsf1(std::string_view bytes);

// The font file, gzip-compressed or plain; nothing when it cannot be read
// or is not such a font.
std::optional<ConsoleFont> LoadConsoleFont(const std::filesystem::path& path);

}  // namespace kamix
