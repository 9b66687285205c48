// The text screen as an image: each cell 8 x 16 pixels of its
// glyph in the 16 colours of the VGA's palette, blinking cells and the
// caret in their blink phase. Pure: cells, the font and the phase come in,
// pixels come out, and only the cells whose look changed are drawn again.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/text_screen.h"
#include "platform/window/console_font.h"

namespace kamix {

constexpr int kCellWidth = ConsoleFont::kWidth, kCellHeight = ConsoleFont::kHeight;
constexpr int kImageWidth = kCols * kCellWidth, kImageHeight = kRows * kCellHeight;

// The VGA's 16 text colours, 0xRRGGBB, in the text mode's order.
constexpr std::array<uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Blinking cells (attribute bit 7) and the caret show for the first half of
// each period and hide for the second: twice a second.
constexpr double kBlinkPeriod = 0.5;
bool BlinkShowsAt(double seconds);
// The first time after `seconds` at which the phase changes.
double NextBlinkChange(double seconds);

// The caret is an underline: these pixel rows of its cell, in the
// cell's foreground colour.
constexpr int kCaretFirstRow = 13, kCaretLastRow = 14;

// What the screen shows beside its cells.
struct ScreenLook {
    bool blinkShows = true;          // the blink phase
    int caretRow = 0, caretCol = 0;  // 0: no caret
};

// One cell drawn at (x, y) of `pixels` (`pitch` pixels a row), each colour
// taken from `palette` (the device's values for the 16 colours).
void DrawCell(const ConsoleFont& font, const std::array<uint32_t, 16>& palette, Cell cell,
              bool blinkShows, bool caret, uint32_t* pixels, int pitch);

// Cells side by side on one row that were drawn again; rows and columns
// from 1.
struct CellStretch {
    int row, col, length;
    bool operator==(const CellStretch&) const = default;
};

// The 640 x 400 image of the screen.
class ScreenImage {
public:
    ScreenImage(const ConsoleFont& font, const std::array<uint32_t, 16>& palette);

    // Draws every cell whose look (glyph, colours shown, caret) differs from
    // what the image holds; returns the stretches drawn, in screen order.
    std::vector<CellStretch> Update(const ScreenCells& cells, const ScreenLook& look);
    // The image is redrawn whole at the next Update.
    void Invalidate() { valid_ = false; }
    // The device's values for the 16 colours from now on (the image is
    // redrawn whole when they differ).
    void SetPalette(const std::array<uint32_t, 16>& palette);

    const uint32_t* Pixels() const { return pixels_.data(); }
    uint32_t Pixel(int x, int y) const { return pixels_[y * kImageWidth + x]; }

private:
    const ConsoleFont& font_;
    std::array<uint32_t, 16> palette_;
    std::vector<uint32_t> pixels_;
    std::array<uint32_t, kCells> drawn_{};  // the look of each cell drawn
    bool valid_ = false;
};

// Whether a cell of the screen blinks.
bool AnyBlinks(const ScreenCells& cells);

}  // namespace kamix
