/*
 * Draws into the cells of ui.Screen() and copies them to and from ui.ScreenStore. Text, boxes and
 * frames turn a colour pair into one attribute before they write; rows and columns count from 1.
 * Nothing here remembers what a drawing covered, so a caller that wants it back saves the screen
 * first.
 */
#include "toolkit/screen.h"

#include <algorithm>

namespace kamix {
namespace {

struct FrameChars {
    uint8_t topLeft, top, topRight, side, bottomLeft, bottom, bottomRight;
};

// Styles 1 to 4; every other style draws as style 4.
constexpr FrameChars kFrames[] = {
    {218, 196, 191, 179, 192, 196, 217},  // 1 single
    {201, 205, 187, 186, 200, 205, 188},  // 2 double
    {214, 196, 183, 186, 211, 196, 189},  // 3 double sides, single top and bottom
    {213, 205, 184, 179, 212, 205, 190},  // 4 single sides, double top and bottom
};

}  // namespace

void WriteAt(Ui& ui, int row, int col, std::string_view text, Colour fg, Colour bg) {
    ui.Screen().Write(row, col, text, Attribute(fg, bg));
}

void ClearScreen(Ui& ui, Colour fg, Colour bg) {
    ui.Screen().Clear(Attribute(fg, bg));
}

void ConsoleLine(Ui& ui, std::string_view text, Colour fg, Colour bg) {
    ui.Screen().ConsoleWrite(text, Attribute(fg, bg));
    ui.Screen().ConsoleNewLine();
}

void ConsoleMessage(Ui& ui, std::initializer_list<std::string_view> lines) {
    ClearScreen(ui, Colour::kLightGrey, Colour::kBlack);
    for (std::string_view line : lines) ConsoleLine(ui, line, Colour::kLightGrey, Colour::kBlack);
}

// A slot holds one screen: saving into it again replaces the earlier copy, so boxes open at the
// same time need different slots.
void SaveScreen(Ui& ui, ScreenSlot slot) {
    const auto& cells = ui.Screen().Cells();
    std::copy(cells.begin(), cells.end(), ui.ScreenStore[static_cast<size_t>(slot)].begin());
}

void RestoreScreen(Ui& ui, ScreenSlot slot) {
    const auto& saved = ui.ScreenStore[static_cast<size_t>(slot)];
    std::copy(saved.begin(), saved.begin() + kCells, ui.Screen().Cells().begin());
}

// Column comes before row and background before foreground here, the reverse of WriteAt.
void FillBox(Ui& ui, int col, int row, int width, int height, int ch, Colour bg, Colour fg) {
    const Cell cell = MakeCell(static_cast<uint8_t>(ch), Attribute(fg, bg));
    for (int r = row; r < row + height; ++r) {
        // Clipping cell by cell lets a box run over the edge: column 78 with width 5 fills 78 to
        // 80.
        if (r < 1 || r > kRows) continue;
        for (int c = col; c < col + width; ++c) {
            if (c >= 1 && c <= kCols) ui.Screen().At(r, c) = cell;
        }
    }
}

// The inside is left as it was, for the caller to fill. With top 1 and height 3 the sides take
// only row 2.
void DrawFrame(Ui& ui, int left, int top, int width, int height, int style, Colour bg, Colour fg) {
    const FrameChars& f = kFrames[(style >= 1 && style <= 4) ? style - 1 : 3];
    const int inner = std::max(width - 2, 0);
    auto edge = [&](int row, uint8_t l, uint8_t mid, uint8_t r) {
        std::string line(1, static_cast<char>(l));
        line.append(static_cast<size_t>(inner), static_cast<char>(mid));
        line += static_cast<char>(r);
        WriteAt(ui, row, left, line, fg, bg);
    };
    edge(top, f.topLeft, f.top, f.topRight);
    const std::string side(1, static_cast<char>(f.side));
    for (int row = top + 1; row <= top + height - 2; ++row) {
        WriteAt(ui, row, left, side, fg, bg);
        WriteAt(ui, row, left + width - 1, side, fg, bg);
    }
    edge(top + height - 1, f.bottomLeft, f.bottom, f.bottomRight);
}

// Counts bytes, which are columns in a one-byte code page; an empty span gives 0.
int LongestLine(std::span<const std::string> lines) {
    size_t longest = 0;
    for (const auto& line : lines) longest = std::max(longest, line.size());
    return static_cast<int>(longest);
}

// Must follow a change of ColourMode, since the drawing code takes its colours from ColourTable.
void ApplyColourScheme(Ui& ui) {
    ApplyColourScheme(ui.ColourTable, ui.ColourMode);
}

}  // namespace kamix
