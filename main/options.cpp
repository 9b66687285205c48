#include "main/options.h"

#include "main/files/results.h"
#include "toolkit/menu.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/pages.h"
#include "toolkit/printing.h"
#include "toolkit/screen.h"

namespace kamix {
namespace {

enum OptionLine {
    kResultsLine = 1,
    kRandomLine = 3,
    kMusicLine = 5,
    kColourLine = 6,
    kPrinterLine = 7,
    kPupilLine = 8,
    kBackLine = 10,
};

MenuRequest OptionsMenu(const Globals& g) {
    const auto& tb = g.TextBank;
    MenuRequest menu{.left = 45, .top = 7, .frame = 4, .slot = 2,
                     .colourSlots = {28, 47, 28, 49, 42, 44, 40, 49}};
    menu.title = tb[73];
    // The switching lines say what choosing them will change to.
    menu.lines = {" #" + tb[50],
                  "-",
                  " #" + tb[51],
                  "=",
                  " #" + tb[g.MusicOn != 0 ? 74 : 75],
                  " #" + tb[g.ColourMode != 0 ? 76 : 77],
                  " #" + tb[g.PrinterOn != 0 ? 79 : 78],
                  " #" + tb[105],
                  "-",
                  " #" + tb[4]};
    menu.highlight = g.OptionsItem;
    menu.idleChoice = 3;
    return menu;
}

Place CloseOptions(Globals& g) {
    RestoreScreen(g, 1);
    return Place::kMainMenu;
}

}  // namespace

void TestPrint(Globals& g) {
    PrintGuarded(g, "");
    g.ToolArgs[1] = 2;
    g.ToolArgs[2] = 1;
    g.LineList[1] = "C";
    g.LineList[2] = "C";
    g.LineList[3] = g.PupilName;
    PrintHeading(g);
}

Place RunOptionsMenu(Globals& g) {
    MenuChoice choice = OptionsMenu(g).Show(g);
    g.MainItem = 1;
    for (;;) {
        if (choice.ending == kMenuEscape) {
            g.OptionsItem = static_cast<int16_t>(choice.line);
            g.ReturnPoint = 7;
            return Place::kConfirmQuit;
        }
        if (choice.ending == kMenuLeft) return CloseOptions(g);
        if (choice.chosen()) {
            switch (choice.line) {
                case kResultsLine: return Place::kResultsMenu;
                case kRandomLine: return Place::kRandomPractice;
                case kMusicLine:
                    g.MusicOn = static_cast<int16_t>(~g.MusicOn);
                    g.MusicSaved = g.MusicOn;
                    return CloseOptions(g);
                case kColourLine:
                    g.ColourMode = static_cast<int16_t>(~g.ColourMode);
                    ApplyColourScheme(g);
                    if (g.MouseOn != 0) MouseSetSchemePointer(g);
                    return Place::kMainScreen;
                case kPrinterLine:
                    g.PrinterOn = static_cast<int16_t>(~g.PrinterOn);
                    if (g.PrinterOn != 0) {
                        TestPrint(g);
                    } else {
                        g.platform.Print().EndJob();  // the log's lines go out as one job
                    }
                    return CloseOptions(g);
                case kPupilLine:
                    SaveResultsAndRoster(g);
                    return Place::kChoosePupil;
                case kBackLine: return CloseOptions(g);
                default: break;
            }
        }
        choice = ChooseAgain(g, 3);
    }
}

}  // namespace kamix
