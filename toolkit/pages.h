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

// The heading of a printout: empty lines, a line with the date and the
// time, then the title, framed or underlined, placed on the 80-column line.
// A printer given up on throws PrintingGivenUp.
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
