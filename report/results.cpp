#include "report/results.h"

#include <algorithm>

#include "platform/cp437.h"
#include "report/chart.h"
#include "toolkit/dialog.h"
#include "toolkit/keys.h"
#include "toolkit/menu.h"
#include "toolkit/pages.h"
#include "toolkit/printing.h"

namespace kamix {
namespace {

constexpr int kBackItem = 7;  // the menu's last line, and its idle choice

MenuRequest SubjectMenu(const Globals& g, int highlight) {
    const auto& titles = g.SubjectTitles;
    // The hot key of the second subject is its eighth letter: the "M" of
    // "CALCUL MENTAL", since its "C" is taken.
    const std::string second =
        titles[2].substr(0, 7) + "#" + titles[2].substr(std::min<size_t>(7, titles[2].size()));
    return MenuRequest{.left = 26,
                       .top = 6,
                       .frame = 4,
                       .slot = 1,
                       .highlight = highlight,
                       .colourSlots = {28, 44, 28, 48, 41, 49, 41, 49},
                       .idleChoice = kBackItem,
                       .title = g.TextBank[8],
                       .lines = {" #" + titles[1], "-", " " + second, "-", " #" + titles[3], "=",
                                 " #" + g.TextBank[4]}};
}

// The page stays until a key; with the printer on, "i" or "I" prints it
// first, without the two prompt lines.
void ShowPage(Globals& g) {
    const auto& ct = g.ColourTable;
    if (g.PrinterOn == 0) {
        WaitAnyKey(g);
        return;
    }
    WriteCentredRow(g, g.TextBank[90], 22, ct[38], ct[49]);
    WriteCentredRow(g, g.TextBank[91], 23, ct[38], ct[49]);
    WaitKey(g);
    if (g.LineList[20] != "i" && g.LineList[20] != "I") return;
    WriteCentredRow(g, "", 22, ct[28], ct[49]);
    WriteCentredRow(g, "", 23, ct[28], ct[49]);
    HardCopy(g);
    g.platform.Print().EndJob();  // the page comes out now
}

bool WantsReport(Globals& g) {
    // The idle choice is the quit confirmation's.
    return DialogRequest{.messages = {Cp437("Veux-tu imprimer le bilan ?"), "", ""},
                         .buttons = {g.TextBank[61], g.TextBank[62], ""},
                         .defaultButton = 1,
                         .heightCode = 1,
                         .widthCode = 1,
                         .slot = 0,
                         .idleChoice = g.IdleChoice}
               .Show(g) == 1;
}

}  // namespace

void DrawSubjectReport(Globals& g) {
    DrawReportPage(g);
    WriteCentredRow(g, g.SubjectTitles[static_cast<size_t>(g.Subject)], 2, g.ColourTable[28],
                    g.ColourTable[48]);
    ComputeReportFigures(g);
    DrawReportChart(g);
}

void HardCopy(Globals& g) {
    g.platform.Print().HardCopy(g.Screen());
}

Place ResultsMenu(Globals& g) {
    int item = 1;
    for (;;) {
        DrawReportPage(g);
        MenuChoice choice = SubjectMenu(g, item).Show(g);
        // A function key chooses nothing: the pupil chooses again.
        while (!choice.chosen() && choice.ending != kMenuEscape && choice.ending != kMenuLeft) {
            choice = ChooseAgain(g, kBackItem);
        }
        if (!choice.chosen() || choice.line == kBackItem) return Place::kMainScreen;
        g.Subject = static_cast<int16_t>(choice.line / 2 + 1);
        DrawSubjectReport(g);
        ShowPage(g);
        item = kBackItem;
    }
}

void PrintReport(Globals& g) {
    DrawReportPage(g);
    if (!WantsReport(g)) return;
    PrintGuarded(g, "");
    g.ToolArgs[1] = 2;
    g.ToolArgs[2] = 1;
    g.LineList[1] = "C";
    g.LineList[2] = "C";
    g.LineList[3] = g.TextBank[67] + " ** " + g.PupilName;
    PrintHeading(g);
    for (int16_t subject = 1; subject <= 5; ++subject) {
        g.Subject = subject;
        DrawSubjectReport(g);
        HardCopy(g);
    }
    g.platform.Print().EndJob();
}

}  // namespace kamix
