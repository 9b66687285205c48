#include "main/main_screen.h"

#include "main/files/results.h"
#include "main/pupil_chooser.h"
#include "toolkit/keys.h"
#include "toolkit/markup.h"
#include "toolkit/pages.h"
#include "toolkit/screen.h"

namespace kamix {

void FillPagePattern(Globals& g) { FillBox(g, 1, 5, 80, 25, 176, g.ColourTable[38], 0); }

void WriteHelpLines(Globals& g) {
    const auto& ct = g.ColourTable;
    WriteMarkupLine(g, 5, 24, 5, 71, g.TextBank[1], ct[28], ct[44], ct[28], ct[49]);
    WriteMarkupLine(g, 5, 25, 5, 71, g.TextBank[2], ct[28], ct[44], ct[28], ct[49]);
}

Place RunChoosePupil(Globals& g) {
    DrawPageFrame(g);
    ChoosePupil(g);
    FillPagePattern(g);
    LoadResults(g);
    return Place::kMainScreen;
}

Place RunMainScreen(Globals& g) {
    g.ResultFlag() = 0;
    DrawPageFrame(g);
    WriteHelpLines(g);
    g.MainItem = 1;
    return Place::kMainMenu;
}

}  // namespace kamix
