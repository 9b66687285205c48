#include "main/quit.h"

#include "toolkit/dialog.h"
#include "toolkit/endings.h"
#include "toolkit/screen.h"

namespace kamix {

namespace {

// A button's own word for a text file that lacks it (an empty or short
// TXT.DAT): the quit confirmation always has both buttons, so whatever the
// file holds the pupil can always quit, and stay.
std::string ButtonText(const TextBank& tb, TextLine line, std::string_view ownWord) {
    return tb[line].empty() ? std::string(ownWord) : tb[line];
}

}  // namespace

bool ConfirmQuit(Ui& ui, const TextBank& tb) {
    return DialogRequest{.messages = {tb[TextLine::kQuitQuestion], tb[TextLine::kQuitReassurance],
                                      tb[TextLine::kChooseWithArrows]},
                         .buttons = {ButtonText(tb, TextLine::kYes, "Oui"),
                                     ButtonText(tb, TextLine::kNo, "Non"), ""},
                         .defaultButton = 1,
                         .heightCode = 1,
                         .widthCode = 3,
                         .slot = 0,
                         .idleChoice = 2}  // an idle pupil stays
               .Show(ui) == 1;
}

namespace {

// Saves when something was finished under a pupil somebody chose; false
// when the save failed.
bool SaveIfFinished(Ui& ui, Records& records) {
    if (records.Results.ResultsDirty == 0 || records.PupilChosenIdle) return true;
    return SaveRun(ui.platform.Files(), records) == 0;
}

}  // namespace

void SaveResultsAndRoster(Ui& ui, Records& records) {
    if (SaveIfFinished(ui, records)) return;
    ConsoleMessage(ui, {records.TextBank[TextLine::kCannotSaveResults],
                        records.TextBank[TextLine::kAskForHelp]});
    throw FatalEnd{.saveFailed = true};
}

void SaveBeforeFatalEnd(Ui& ui, Records& records) {
    if (SaveIfFinished(ui, records)) return;
    for (const TextLine line : {TextLine::kCannotSaveResults, TextLine::kAskForHelp}) {
        ConsoleLine(ui, records.TextBank[line], Colour::kLightGrey, Colour::kBlack);
    }
}

void EndProgram(Ui& ui, Records& records, const SubjectTitleList& titles) {
    ClearScreen(ui, Colour::kLightGrey, Colour::kBlack);
    if (ui.PrinterOn != 0) {
        PrintReport(ui, records, titles);  // giving up in the printer-error dialog goes back
        ClearScreen(ui, Colour::kLightGrey, Colour::kBlack);
    }
    SaveResultsAndRoster(ui, records);
}

}  // namespace kamix
