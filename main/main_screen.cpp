#include "main/main_screen.h"

#include "main/pupil_chooser.h"
#include "records/results_file.h"
#include "toolkit/markup.h"
#include "toolkit/pages.h"
#include "toolkit/screen.h"

namespace kamix {

void FillPagePattern(Ui& ui) {
    FillBox(ui, 1, 5, 80, 25, 176, ui.ColourTable[Slot::kCyan], Colour::kBlack);
}

void WriteHelpLines(Ui& ui, const TextBank& texts) {
    const auto& ct = ui.ColourTable;
    for (const auto& [row, line] :
         {std::pair{24, TextLine::kHelpLine1}, {25, TextLine::kHelpLine2}}) {
        WriteMarkupLine(ui, 5, row, 5, 71, texts[line], ct[Slot::kDark], ct[Slot::kBrightGreen],
                        ct[Slot::kDark], ct[Slot::kWhite]);
    }
}

Place RunChoosePupil(ProgramState& s) {
    DrawPageFrame(s.ui, s.records.TextBank[TextLine::kPageTitle]);
    ChoosePupil(s.ui, s.records);
    // Still idle: the idle protocol answered the chooser. The demonstration
    // then runs under that name until a real key or click, which brings
    // the chooser back for the child who is really there.
    s.records.PupilChosenIdle = s.ui.IdleFlag != 0;
    s.ui.IdleEndsByThrow = s.records.PupilChosenIdle;
    FillPagePattern(s.ui);
    LoadResults(s.ui.platform.Files(), s.records.PupilName, s.records.Results);
    return Place::kMainScreen;
}

Place RunMainScreen(ProgramState& s) {
    DrawPageFrame(s.ui, s.records.TextBank[TextLine::kPageTitle]);
    WriteHelpLines(s.ui, s.records.TextBank);
    s.nav.MainItem = 1;
    return Place::kMainMenu;
}

}  // namespace kamix
