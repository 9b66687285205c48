// The mark-up line writer. In the texts of the text file and of the
// exercises three characters have a meaning: "\" first centres the line in
// its field, "@"..."@" highlights a span (a lone "@" highlights the rest),
// and "#" highlights the one character after it.
#pragma once

#include <string_view>

#include "toolkit/ui.h"

namespace kamix {

// Writes `text` on `row` from column `start` (0 = centred) in the field of
// `width` columns from column `left`, blanking the rest of the field. A text
// longer than its field runs past the field's end; nothing is cut.
void WriteMarkupLine(Ui& ui, int start, int row, int left, int width, std::string_view text,
                     Colour bg, Colour fg, Colour highlightBg, Colour highlightFg);

// The number of characters a line shows: those that are not mark-up.
int MarkupLength(std::string_view text);

}  // namespace kamix
