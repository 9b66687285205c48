/*
 * Shows a pupil's results one subject at a time from a menu, and prints them all in one go on
 * request. Both paths draw the report page on the screen first, and printing copies that screen,
 * so a page must be complete before HardCopy is called. Pages are built in layers: the frame and
 * header, the subject's title on row 2, then the chart below it.
 */
#include "report/results_menu.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/text.h"
#include "records/subjects.h"
#include "report/chart.h"
#include "toolkit/dialog.h"
#include "toolkit/keys.h"
#include "toolkit/menu.h"
#include "toolkit/pages.h"
#include "toolkit/printing.h"
#include "toolkit/screen.h"
#include "toolkit/wait.h"

namespace kamix {
namespace {

constexpr int kBackItem = 7;  // the menu's last line, and its idle choice
constexpr int kNoButton = 2;  // the report question's second button

MenuRequest SubjectMenu(const TextBank& texts, const SubjectTitleList& titles, int highlight) {
    return MenuRequest{
        .left = 26,
        .top = 6,
        .frame = kDoubleTopFrame,
        .slot = ScreenSlot::kFirstMenu,
        .highlight = highlight,
        .colourSlots = MenuColours{Slot::kDark, Slot::kBrightGreen, Slot::kDark, Slot::kYellow,
                                   Slot::kBrown, Slot::kWhite, Slot::kBrown, Slot::kWhite},
        .idleChoice = kBackItem,
        .title = texts[TextLine::kMainMenuTitle],
        .lines = {SubjectMenuLine(1, titles[1]), "-", SubjectMenuLine(2, titles[2]), "-",
                  SubjectMenuLine(3, titles[3]), "=", " #" + texts[TextLine::kBack]}};
}

// The page stays until a key; with the printer on, "i" or "I" prints it
// first, without the two prompt lines.
void ShowPage(Ui& ui, const TextBank& texts) {
    const auto& ct = ui.ColourTable;
    if (!ui.PrinterOn) {
        WaitAnyKey(ui);
        return;
    }
    WriteCentredRow(ui, texts[TextLine::kHardCopyPrompt1], 22, ct[Slot::kCyan], ct[Slot::kWhite]);
    WriteCentredRow(ui, texts[TextLine::kHardCopyPrompt2], 23, ct[Slot::kCyan], ct[Slot::kWhite]);
    const Key key = WaitKey(ui);
    // Any other key ends the page without printing.
    if (key != Key::Char('i') && key != Key::Char('I')) return;
    // The prompts are blanked before the copy because HardCopy takes the screen as it stands.
    WriteCentredRow(ui, "", 22, ct[Slot::kDark], ct[Slot::kWhite]);
    WriteCentredRow(ui, "", 23, ct[Slot::kDark], ct[Slot::kWhite]);
    HardCopy(ui);
    ui.platform.Print().EndJob();  // the page comes out now
}

// Only button 1 counts as yes; every other result of the dialog, the idle choice included, means
// no report.
bool WantsReport(Ui& ui, const TextBank& texts) {
    // An idle pupil gets no report: the report is offered only on the way
    // out, and an idle pupil never confirms leaving.
    return DialogRequest{.messages = {Cp437("Veux-tu imprimer le bilan ?"), "", ""},
                         .buttons = {texts[TextLine::kYes], texts[TextLine::kNo], ""},
                         .defaultButton = 1,
                         .height = ButtonHeight::kFiveRows,
                         .widening = DialogWidening::k10Columns,
                         .slot = ScreenSlot::kDialog,
                         .idleChoice = kNoButton}
               .Show(ui) == 1;
}

}  // namespace

void DrawReportPage(Ui& ui, const Records& records) {
    const auto& ct = ui.ColourTable;
    ClearScreen(ui, ct[Slot::kDark], ct[Slot::kDark]);
    FillBox(ui, 1, 1, 80, 25, 177, ct[Slot::kRed], Colour::kBlack);
    // The header is put together in one 80-character string and written once.
    std::string header(80, ' ');
    PlaceText(header, 1, records.TextBank[TextLine::kReportHeading]);
    // Centres the name: six letters give (80 - 6) / 2 = 37. The size is made signed first, since
    // an unsigned subtraction would wrap round for a name longer than 80.
    PlaceText(header, static_cast<int>((80 - static_cast<long>(records.PupilName.size())) / 2),
              records.PupilName);
    PlaceText(header, 77, "CE1");
    WriteAt(ui, 1, 1, header, ct[Slot::kWhite], ct[Slot::kBlue]);
}

void DrawSubjectReport(Ui& ui, const Records& records, const SubjectTitleList& titles,
                       int subject) {
    // This clears the whole screen, so it has to come before the title and the chart.
    DrawReportPage(ui, records);
    WriteCentredRow(ui, titles[static_cast<size_t>(subject)], 2, ui.ColourTable[Slot::kDark],
                    ui.ColourTable[Slot::kYellow]);
    const PupilResults& r = records.Results;
    DrawReportChart(ui, records.TextBank, ComputeReportFigures(r, subject));
}

void HardCopy(Ui& ui) {
    ui.platform.Print().HardCopy(ui.Screen());
}

void ResultsMenu(Ui& ui, const Records& records, const SubjectTitleList& titles) {
    int item = 1;
    for (;;) {
        // Drawn anew on each round, because the subject's page has replaced what stood behind the
        // menu.
        DrawReportPage(ui, records);
        // A function key chooses nothing: the pupil chooses again.
        const MenuChoice choice = SubjectMenu(records.TextBank, titles, item).Settle(ui, kBackItem);
        if (!choice.chosen() || choice.line == kBackItem) return;
        // Maps the menu line to its subject by integer division: 1 gives 1, 3 gives 2, 5 gives 3.
        DrawSubjectReport(ui, records, titles, choice.line / 2 + 1);
        ShowPage(ui, records.TextBank);
        // After a page has been seen the menu opens on its way back, so that leaving takes a
        // single confirmation.
        item = kBackItem;
    }
}

void PrintReport(Ui& ui, const Records& records, const SubjectTitleList& titles) {
    DrawReportPage(ui, records);
    // A refusal ends here, before anything is sent to the printer.
    if (!WantsReport(ui, records.TextBank)) return;
    PrintGuarded(ui, "");
    HeadingRequest{.blankLines = 2,
                   .dateAndTime = true,
                   .style = HeadingRequest::kFramed,
                   .alignment = HeadingRequest::kCentred,
                   .title = records.TextBank[TextLine::kReportHeading] + " ** " + records.PupilName}
        .Print(ui);
    // The title list has six elements, so slots 4 and 5 are valid indices as well. Each page
    // overwrites the one before on the screen, hence the copy inside the loop.
    for (int subject = 1; subject <= 5; ++subject) {
        DrawSubjectReport(ui, records, titles, subject);
        HardCopy(ui);
    }
    // The job is ended once, after the heading and all five pages, unlike ShowPage, which ends it
    // after its single page.
    ui.platform.Print().EndJob();
}

}  // namespace kamix
