#include "toolkit/screen.h"

#include <algorithm>

#include "toolkit/text.h"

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

// Colour / monochrome values of ColourTable 0..49.
constexpr int16_t kColourScheme[50] = {
    1, 15,                                   // 0, 1
    0, 3, 3, 15, 1, 15, 6, 15,               // 2..9 menu parameters
    9, 0, 0, 9, 7, 6,                        // 10..15
    1, 15, 1, 15, 0, 2, 0, 2, 0, 14, 0, 14,  // 16..27 dialogs
    0,                                       // 28 the dark background
    1, 0, 15, 0, 3,                          // 29..33 text panels
    0, 4,                                    // 34, 35
    1, 2, 3, 4, 5, 6, 7,                     // 36..42 ordinary colours
    9, 10, 11, 12, 13, 14, 15,               // 43..49 bright colours
};
constexpr int16_t kMonochromeScheme[50] = {
    0, 15,
    0, 15, 0, 15, 7, 15, 7, 15,
    7, 0, 0, 7, 0, 15,
    0, 7, 0, 7, 0, 7, 0, 7, 7, 0, 7, 0,
    0,
    7, 0, 7, 0, 15,
    0, 15,
    0, 7, 7, 7, 7, 7, 7,
    15, 15, 15, 15, 15, 15, 15,
};

}  // namespace

void WriteAt(Globals& g, int row, int col, std::string_view text, int fg, int bg) {
    g.Screen().Write(row, col, text, Attribute(fg, bg));
}

void ClearScreen(Globals& g, int fg, int bg) { g.Screen().Clear(Attribute(fg, bg)); }

void ConsoleLine(Globals& g, std::string_view text, int fg, int bg) {
    g.Screen().ConsoleWrite(text, Attribute(fg, bg));
    g.Screen().ConsoleNewLine();
}

void SaveScreen(Globals& g, int slot) {
    const auto& cells = g.Screen().Cells();
    std::copy(cells.begin(), cells.end(), g.ScreenStore[slot].begin());
}

void RestoreScreen(Globals& g, int slot) {
    const auto& saved = g.ScreenStore[slot];
    std::copy(saved.begin(), saved.begin() + kCells, g.Screen().Cells().begin());
}

void RestoreSavedScreen(Globals& g) { RestoreScreen(g, g.ToolArgs[5]); }

void FillBox(Globals& g, int col, int row, int width, int height, int ch, int bg, int fg) {
    const Cell cell = MakeCell(static_cast<uint8_t>(ch), Attribute(fg, bg));
    for (int r = row; r < row + height; ++r) {
        if (r < 1 || r > kRows) continue;
        for (int c = col; c < col + width; ++c) {
            if (c >= 1 && c <= kCols) g.Screen().At(r, c) = cell;
        }
    }
}

void DrawFrame(Globals& g, int left, int top, int width, int height, int style, int bg, int fg) {
    const FrameChars& f = kFrames[(style >= 1 && style <= 4) ? style - 1 : 3];
    const int inner = std::max(width - 2, 0);
    auto edge = [&](int row, uint8_t l, uint8_t mid, uint8_t r) {
        std::string line(1, static_cast<char>(l));
        line.append(static_cast<size_t>(inner), static_cast<char>(mid));
        line += static_cast<char>(r);
        WriteAt(g, row, left, line, fg, bg);
    };
    edge(top, f.topLeft, f.top, f.topRight);
    const std::string side(1, static_cast<char>(f.side));
    for (int row = top + 1; row <= top + height - 2; ++row) {
        WriteAt(g, row, left, side, fg, bg);
        WriteAt(g, row, left + width - 1, side, fg, bg);
    }
    edge(top + height - 1, f.bottomLeft, f.bottom, f.bottomRight);
}

int LongestLine(std::span<const std::string> lines) {
    size_t longest = 0;
    for (const auto& line : lines) longest = std::max(longest, line.size());
    return static_cast<int>(longest);
}

void Pause(Globals& g, double seconds) {
    const double start = g.platform.Clock();
    while (ElapsedSince(start, g.platform.Clock()) < seconds) g.platform.WaitForEvent();
}

long ElapsedWhole(Globals& g, double start) {
    return RoundHalfEven(ElapsedSince(start, g.platform.Clock()));
}

void ApplyColourScheme(Globals& g) {
    const int16_t* scheme = g.ColourMode != 0 ? kColourScheme : kMonochromeScheme;
    std::copy(scheme, scheme + 50, g.ColourTable.begin());
}

}  // namespace kamix
