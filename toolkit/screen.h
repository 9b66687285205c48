// Screen primitives that every screen of the program stands on: positioned
// writes in a colour pair, saved screens, filled rectangles, frames and the
// longest-line measure.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/ui.h"

namespace kamix {

// Writes text at (row, col) in foreground fg on background bg (a background
// of 8..15 shows as its value - 8). The text cursor stays hidden.
void WriteAt(Ui& ui, int row, int col, std::string_view text, Colour fg, Colour bg);

// Clears the whole screen to blanks in fg on bg.
void ClearScreen(Ui& ui, Colour fg, Colour bg);

// A line of console text at the teletype cursor, as the program writes its
// error lines and its farewell, followed by a line end.
void ConsoleLine(Ui& ui, std::string_view text, Colour fg, Colour bg);
// Error lines: light grey on black, on a screen cleared first.
void ConsoleMessage(Ui& ui, std::initializer_list<std::string_view> lines);

void SaveScreen(Ui& ui, ScreenSlot slot);
void RestoreScreen(Ui& ui, ScreenSlot slot);

// Writes character `ch` in background bg and foreground fg into every cell of
// the rectangle whose top left cell is (row, col). Cells outside the screen
// are left out.
void FillBox(Ui& ui, int col, int row, int width, int height, int ch, Colour bg, Colour fg);

// The light shade ░ of the code page, the pattern behind the menus and pages.
inline constexpr int kPatternCell = 176;

// Frame styles: single, double, double sides with single top and bottom,
// single sides with double top and bottom (also any other value). Draws the
// outline only; callers test for kNoFrame themselves.
inline constexpr int kNoFrame = 0;
inline constexpr int kSingleFrame = 1;
inline constexpr int kDoubleFrame = 2;
inline constexpr int kDoubleSidesFrame = 3;
inline constexpr int kDoubleTopFrame = 4;
void DrawFrame(Ui& ui, int left, int top, int width, int height, int style, Colour bg, Colour fg);

// The greatest length among the lines (0 when all are empty). Callers pass
// elements 0..n of their list.
int LongestLine(std::span<const std::string> lines);

// The colour scheme selected by ColourMode, written into ColourTable 0..49.
void ApplyColourScheme(Ui& ui);

}  // namespace kamix
