/*
 * Draws the page and its help lines afresh, then hands control on by returning the main menu's
 * place.
 */
#include "main/main_screen.h"

#include "toolkit/markup.h"
#include "toolkit/pages.h"
#include "toolkit/screen.h"

namespace kamix {

void FillPagePattern(Ui& ui) {
    FillBox(ui, 1, 5, 80, 25, kPatternCell, ui.ColourTable[Slot::kCyan], Colour::kBlack);
}

void WriteHelpLines(Ui& ui, const TextBank& texts) {
    const auto& ct = ui.ColourTable;
    for (const auto& [row, line] :
         {std::pair{24, TextLine::kHelpLine1}, {25, TextLine::kHelpLine2}}) {
        WriteMarkupLine(ui, 5, row, 5, 71, texts[line], ct[Slot::kDark], ct[Slot::kBrightGreen],
                        ct[Slot::kDark], ct[Slot::kWhite]);
    }
}

Place RunMainScreen(ProgramState& s) {
    DrawPageFrame(s.ui, s.records.TextBank[TextLine::kPageTitle]);
    WriteHelpLines(s.ui, s.records.TextBank);
    // RunMainMenu takes its highlight from here, so a fresh main screen opens on the first
    // subject.
    s.nav.MainItem = 1;
    return Place::kMainMenu;
}

}  // namespace kamix
