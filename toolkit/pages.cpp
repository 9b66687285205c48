/*
 * Paints page backgrounds and centred rows straight onto the screen, and sends printout headings
 * to the printer line by line. The two drawing functions overwrite the cells they cover, so a
 * page's own content is drawn after them. The heading goes through PrintGuarded, which can throw
 * at any line and leave the rest unprinted.
 */
#include "toolkit/pages.h"

#include <algorithm>

#include "platform/text.h"
#include "toolkit/printing.h"
#include "toolkit/screen.h"

namespace kamix {

void DrawPageFrame(Ui& ui, const std::string& title) {
    const auto& ct = ui.ColourTable;
    // Drawn back to front: the shadow lies one cell right and down of the frame and must come
    // before it, so that only column 70 and row 4 stay black.
    FillBox(ui, 1, 1, 80, 25, kPatternCell, ct[Slot::kCyan], Colour::kBlack);
    FillBox(ui, 11, 2, 60, 3, ' ', Colour::kBlack, Colour::kBlack);  // the title box's shadow
    DrawFrame(ui, 10, 1, 60, 3, kDoubleSidesFrame, ct[Slot::kGreen], ct[Slot::kWhite]);
    FillBox(ui, 11, 2, 58, 1, ' ', ct[Slot::kGreen], Colour::kBlack);
    WriteAt(ui, 2, 33, title, ct[Slot::kWhite], ct[Slot::kDark]);
}

void WriteCentredRow(Ui& ui, const std::string& text, int row, Colour bg, Colour fg) {
    std::string line(80, ' ');
    if (!text.empty()) {
        // A 75-character text gives 2.5 and a 77-character one 1.5; both round to position 2.
        const long p = RoundHalfEven((80.0 - static_cast<double>(text.size())) / 2.0);
        PlaceText(line, static_cast<int>(std::max(p, 1L)), text);
    }
    WriteAt(ui, row, 1, line, fg, bg);
}

void HeadingRequest::Print(Ui& ui) const {
    const bool underlined = style == kUnderlined;
    for (int i = 0; i < blankLines; ++i) PrintGuarded(ui, "");
    if (dateAndTime) {
        const LocalTime now = ui.platform.Now();
        PrintGuarded(ui, DateText(now) + std::string(10, ' ') + TimeText(now));
        PrintGuarded(ui, "");
    }
    const long length = static_cast<long>(title.size());
    long indent = 0;
    switch (alignment) {
        case kCentred:
            indent = (80 - length) / 2;
            break;
        case kRight:
            indent = 80 - length;
            break;
        default:
            break;
    }
    // A title longer than the line gets no indent.
    auto pad = [](long n) { return std::string(static_cast<size_t>(std::max(n, 0L)), ' '); };
    if (underlined) {
        PrintGuarded(ui, pad(indent) + title);
        PrintGuarded(ui, pad(indent) + std::string(static_cast<size_t>(length), '\xC4'));
        return;
    }
    // The frame starts two columns before the indent so that the title keeps its place: a centred
    // title of 20 has indent 30 and its frame 28.
    const std::string margin = pad(indent - 2);
    const std::string across(static_cast<size_t>(length + 2), '\xCD');
    const std::string inside(static_cast<size_t>(length + 2), ' ');
    for (const std::string& line :
         {margin + "\xC9" + across + "\xBB", margin + "\xBA" + inside + "\xBA",
          margin + "\xBA " + title + " \xBA", margin + "\xBA" + inside + "\xBA",
          margin + "\xC8" + across + "\xBC", std::string()}) {
        PrintGuarded(ui, line);
    }
}

}  // namespace kamix
