// Layouts that several screens share: the page frame behind the menus, the
// report page, a text centred on a whole row, and the heading that starts
// every printout.
#pragma once

#include <string>

#include "toolkit/globals.h"

namespace kamix {

// The patterned page with the title box at the top (TextBank 111).
void DrawPageFrame(Globals& g);

// The report page: a patterned screen with a header row naming the pupil.
void DrawReportPage(Globals& g);

// Writes a whole 80-column row with the text centred (halves to even); an
// empty text blanks the row. Pre: the text has at most 78 characters.
void WriteCentredRow(Globals& g, const std::string& text, int row, int bg, int fg);

// The heading of a printout. In: ToolArgs 1 the number of empty lines first,
// ToolArgs 2 != 0 for a line with the date and the time; LineList 1 the style
// ("S": the title underlined, anything else: framed), LineList 2 the
// alignment ("G" left, "C" centred, "D" right), LineList 3 the title.
void PrintHeading(Globals& g);

}  // namespace kamix
