/*
 * Packs what decides a cell's pixels, palette values aside, into one number and redraws the cell
 * only when that number differs from the one kept at its last drawing. Update compares, draws
 * through DrawCell and joins neighbouring redrawn cells into stretches. While valid_ is false the
 * kept numbers are ignored and every cell is drawn.
 */
#include "platform/window/screen_image.h"

#include <algorithm>
#include <cmath>

namespace kamix {
namespace {

constexpr uint8_t kBlinkBit = 0x80;

// What decides a cell's pixels: the glyph, the foreground shown (the
// background's while a blinking cell hides), the background, the caret.
uint32_t LookOf(Cell cell, bool blinkShows, bool caret) {
    const uint8_t attr = CellAttr(cell);
    const uint32_t bg = (attr >> 4) & 7;
    const bool hidden = (attr & kBlinkBit) && !blinkShows;
    // Attribute 0x9E has background 1 and foreground 14; in the hidden phase the foreground
    // becomes 1 too, and the glyph merges into its background.
    const uint32_t fg = hidden ? bg : attr & 15u;
    const bool caretShows = caret && blinkShows;
    // Foreground from bit 8, background from bit 12, caret at bit 16: DrawCell unpacks with the
    // same shifts, so change both together.
    return CellChar(cell) | fg << 8 | bg << 12 | (caretShows ? 1u : 0u) << 16;
}

}  // namespace

bool BlinkShowsAt(double seconds) {
    return std::fmod(seconds, kBlinkPeriod) < kBlinkPeriod / 2;
}

double NextBlinkChange(double seconds) {
    const double half = kBlinkPeriod / 2;
    // For 0.3 this gives (1 + 1) * 0.25 = 0.5; a time exactly on a change gives the following one.
    return (std::floor(seconds / half) + 1) * half;
}

void DrawCell(const ConsoleFont& font, const std::array<uint32_t, 16>& palette, Cell cell,
              bool blinkShows, bool caret, uint32_t* pixels, int pitch) {
    const uint32_t look = LookOf(cell, blinkShows, caret);
    const uint32_t fg = palette[(look >> 8) & 15], bg = palette[(look >> 12) & 15];
    const bool caretShows = (look >> 16) & 1;
    const ConsoleFont::Glyph& glyph = font.glyphs[CellChar(cell)];
    for (int y = 0; y < kCellHeight; ++y) {
        const bool caretRow = caretShows && y >= kCaretFirstRow && y <= kCaretLastRow;
        const uint8_t bits = caretRow ? 0xFF : glyph[y];
        uint32_t* row = pixels + y * pitch;
        for (int x = 0; x < kCellWidth; ++x) row[x] = (bits & (0x80 >> x)) ? fg : bg;
    }
}

ScreenImage::ScreenImage(const ConsoleFont& font, const std::array<uint32_t, 16>& palette)
    : font_(font), palette_(palette), pixels_(kImageWidth * kImageHeight) {}

void ScreenImage::SetPalette(const std::array<uint32_t, 16>& palette) {
    if (palette == palette_) return;
    palette_ = palette;
    // Looks hold colour numbers, not palette values, so equal looks would otherwise keep pixels in
    // the old colours.
    valid_ = false;
}

std::vector<CellStretch> ScreenImage::Update(const ScreenCells& cells, const ScreenLook& look) {
    std::vector<CellStretch> drawn;
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kCols; ++col) {
            const int i = (row - 1) * kCols + (col - 1);
            const bool caret = row == look.caretRow && col == look.caretCol;
            const uint32_t cellLook = LookOf(cells[i], look.blinkShows, caret);
            if (valid_ && drawn_[i] == cellLook) continue;
            drawn_[i] = cellLook;
            DrawCell(font_, palette_, cells[i], look.blinkShows, caret,
                     &pixels_[(row - 1) * kCellHeight * kImageWidth + (col - 1) * kCellWidth],
                     kImageWidth);
            // Redrawn columns 5, 6 and 8 give stretches of length 2 and 1. Without the row test, a
            // stretch ending at column 6 could take in column 7 of a later row.
            if (!drawn.empty() && drawn.back().row == row &&
                drawn.back().col + drawn.back().length == col) {
                ++drawn.back().length;
            } else {
                drawn.push_back({row, col, 1});
            }
        }
    }
    valid_ = true;
    return drawn;
}

bool AnyBlinks(const ScreenCells& cells) {
    return std::any_of(cells.begin(), cells.end(),
                       [](Cell c) { return (CellAttr(c) & kBlinkBit) != 0; });
}

}  // namespace kamix
