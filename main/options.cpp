/*
 * Shows the options menu and carries out the chosen line, either here, as for the switches, or by
 * returning the place that does it. The menu is built anew on each visit from the flags in Ui, so
 * its switching lines follow what the last visit changed. Music, printer and the way back end in
 * CloseOptions, while a colour change needs the whole main screen again.
 */
#include "main/options.h"

#include "main/quit.h"
#include "toolkit/menu.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/pages.h"
#include "toolkit/printing.h"
#include "toolkit/screen.h"

namespace kamix {
namespace {

// Positions in the menu.lines of OptionsMenu, counted from 1; the missing 2, 4 and 9 are
// separators. A line added there shifts the numbers here.
enum OptionLine {
    kResultsLine = 1,
    kRandomLine = 3,
    kMusicLine = 5,
    kColourLine = 6,
    kPrinterLine = 7,
    kPupilLine = 8,
    kBackLine = 10,
};

MenuRequest OptionsMenu(const Ui& ui, const TextBank& tb, int highlight) {
    MenuRequest menu{.left = 45,
                     .top = 7,
                     .frame = kDoubleTopFrame,
                     .slot = ScreenSlot::kSecondMenu,
                     .colourSlots = MenuColours{Slot::kDark, Slot::kBrightMagenta, Slot::kDark,
                                                Slot::kWhite, Slot::kLightGrey, Slot::kBrightGreen,
                                                Slot::kMagenta, Slot::kWhite}};
    menu.title = tb[TextLine::kOptionsTitle];
    // The switching lines say what is in force now.
    menu.lines = {
        " #" + tb[TextLine::kResultsLine],
        "-",
        " #" + tb[TextLine::kRandomLine],
        "=",
        " #" + tb[ui.MusicOn != 0 ? TextLine::kMusicOnLine : TextLine::kMusicOffLine],
        " #" + tb[ui.ColourMode != 0 ? TextLine::kColoursOnLine : TextLine::kColoursOffLine],
        " #" + tb[ui.PrinterOn ? TextLine::kPrinterOnLine : TextLine::kPrinterOffLine],
        " #" + tb[TextLine::kOtherPupil],
        "-",
        " #" + tb[TextLine::kBack]};
    menu.highlight = highlight;
    menu.idleChoice = kRandomLine;
    return menu;
}

Place CloseOptions(Ui& ui) {
    RestoreScreen(ui, ScreenSlot::kFirstMenu);
    return Place::kMainMenu;
}

}  // namespace

void TestPrint(Ui& ui, const std::string& pupilName) {
    PrintGuarded(ui, "");
    HeadingRequest{.blankLines = 2,
                   .dateAndTime = true,
                   .style = HeadingRequest::kFramed,
                   .alignment = HeadingRequest::kCentred,
                   .title = pupilName}
        .Print(ui);
}

Place RunOptionsMenu(ProgramState& s) {
    Ui& ui = s.ui;
    const MenuChoice choice =
        OptionsMenu(ui, s.records.TextBank, s.nav.OptionsItem).Settle(ui, kRandomLine);
    // Whatever is chosen, the main menu next opens on its first line.
    s.nav.MainItem = 1;
    if (choice.ending == kMenuEscape) {
        s.nav.OptionsItem = static_cast<int16_t>(choice.line);
        s.nav.Return = {Place::kOptionsMenu};
        return Place::kConfirmQuit;
    }
    if (choice.ending == kMenuLeft) return CloseOptions(ui);
    switch (choice.line) {
        case kResultsLine:
            return Place::kResultsMenu;
        case kRandomLine:
            return Place::kRandomPractice;
        case kMusicLine:
            ui.MusicOn = Switched(ui.MusicOn);
            // Kept equal to MusicOn, as ApplySettings does at start-up.
            ui.MusicSaved = ui.MusicOn;
            return CloseOptions(ui);
        case kColourLine:
            ui.ColourMode = Switched(ui.ColourMode);
            // The scheme changes first, since the mouse pointer is then set from it.
            ApplyColourScheme(ui);
            if (ui.MouseOn != 0) MouseSetSchemePointer(ui);
            return Place::kMainScreen;
        case kPrinterLine:
            // Switched before the test print, so TestPrint runs with the log on. If it throws
            // PrintingGivenUp, the rest of this case is skipped and RunProgram goes to the main
            // screen.
            ui.PrinterOn = !ui.PrinterOn;
            if (ui.PrinterOn) {
                TestPrint(ui, s.records.PupilName);
                // The teacher who switched it on sees at once that the
                // printer prints, a queue as much as a file.
                ui.platform.Print().EndJob();
            } else {
                ui.platform.Print().EndJob();  // the log's lines go out as one job
            }
            return CloseOptions(ui);
        case kPupilLine:
            // Saved before the chooser can put another pupil into the records; a failed save
            // throws FatalEnd, and the chooser is not reached.
            SaveResultsAndRoster(ui, s.records);
            return Place::kChoosePupil;
        default:
            return CloseOptions(ui);  // the last line: back
    }
}

}  // namespace kamix
