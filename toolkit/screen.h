// Screen primitives that every screen of the program stands on: positioned
// writes in a colour pair, saved screens, filled rectangles, frames, the
// longest-line measure and the pause.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "toolkit/globals.h"

namespace kamix {

// Writes text at (row, col) in foreground fg on background bg (a background
// of 8..15 shows as its value - 8). The text cursor stays hidden.
void WriteAt(Globals& g, int row, int col, std::string_view text, int fg, int bg);

// Clears the whole screen to blanks in fg on bg.
void ClearScreen(Globals& g, int fg, int bg);

// A line of console text at the teletype cursor, as the program writes its
// error lines and its farewell, followed by a line end.
void ConsoleLine(Globals& g, std::string_view text, int fg, int bg);

void SaveScreen(Globals& g, int slot);
void RestoreScreen(Globals& g, int slot);
// RestoreScreen of the slot in ToolArgs 5: how callers close a menu.
void RestoreSavedScreen(Globals& g);

// Writes character `ch` in background bg and foreground fg into every cell of
// the rectangle whose top left cell is (row, col). Cells outside the screen
// are left out.
void FillBox(Globals& g, int col, int row, int width, int height, int ch, int bg, int fg);

// Frame styles: 1 single, 2 double, 3 double sides with single top and
// bottom, 4 (and any other value) single sides with double top and bottom.
// Draws the outline only; callers test for style 0 (no frame) themselves.
void DrawFrame(Globals& g, int left, int top, int width, int height, int style, int bg, int fg);

// The greatest length among the lines (0 when all are empty). Callers pass
// elements 0..n of their list.
int LongestLine(std::span<const std::string> lines);

// Returns once the clock has advanced by at least `seconds` since the call,
// measured across midnight. Keys typed meanwhile stay waiting.
void Pause(Globals& g, double seconds);

// Seconds since `start` on the clock, to the nearest integer (halves to
// even), as the waits measure their idle periods.
long ElapsedWhole(Globals& g, double start);

// The colour scheme selected by ColourMode, written into ColourTable 0..49.
void ApplyColourScheme(Globals& g);

}  // namespace kamix
