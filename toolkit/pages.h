// Layouts that several screens share: the page frame behind the menus, a
// text centred on a whole row, and the heading that starts every printout.
#pragma once

#include <string>

#include "toolkit/ui.h"

namespace kamix {

// The patterned page with the title box at the top, holding `title`.
void DrawPageFrame(Ui& ui, const std::string& title);

// Writes a whole 80-column row with the text centred (halves to even); an
// empty text blanks the row. Pre: the text has at most 78 characters.
void WriteCentredRow(Ui& ui, const std::string& text, int row, Colour bg, Colour fg);

// The heading of a printout. In: ToolArgs 1 the number of empty lines first,
// ToolArgs 2 != 0 for a line with the date and the time; LineList 1 the style
// ("S": the title underlined, anything else: framed), LineList 2 the
// alignment ("G" left, "C" centred, "D" right), LineList 3 the title. May
// throw PrintingGivenUp.
void PrintHeading(Ui& ui);

// Typed front door to PrintHeading.
struct HeadingRequest {
    enum Style { kFramed, kUnderlined };
    enum Alignment { kLeft, kCentred, kRight };
    int blankLines = 0;
    bool dateAndTime = false;
    Style style = kFramed;
    Alignment alignment = kLeft;
    std::string title;
    void Print(Ui& ui) const;
};

}  // namespace kamix
