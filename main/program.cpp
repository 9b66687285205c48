#include "main/program.h"

#include "main/files/settings.h"
#include "main/files/text_bank.h"
#include "main/main_screen.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/screen.h"

namespace kamix {

void StartUp(Globals& g) {
    LoadTextBank(g);
    LoadSettings(g);
    g.platform.Print().SetDestination(g.PrinterDestination);
    if (g.MouseOn != 0) {
        MouseReset(g);
        if (g.MouseState[1] == 0) {
            g.MouseOn = kFalse;
        } else {
            MouseSetSchemePointer(g);
            MouseMoveTo(g, 0, 0);
        }
    }
    ApplyColourScheme(g);
    IdleArmFirst(g);
}

Place RunPlace(Globals& g, Place place) {
    switch (place) {
        case Place::kChoosePupil: return RunChoosePupil(g);
        case Place::kMainScreen: return RunMainScreen(g);
        case Place::kMainMenu: return RunMainMenu(g);
        default: return Place::kEnd;
    }
}

void CommonEnding(Globals& g) {
    IdleSwitchOff(g);
    ConsoleLine(g, "", 7, 0);
    ConsoleLine(g, g.TextBank[64], g.ColourTable[42], g.ColourTable[28]);
    g.platform.Present();
}

int RunProgram(Platform& platform) {
    Globals g(platform);
    try {
        StartUp(g);
        Place place = Place::kChoosePupil;
        while (place != Place::kEnd) {
            try {
                place = RunPlace(g, place);
            } catch (const Jump& jump) {
                place = jump.to;
            }
        }
    } catch (const FatalEnd&) {
        // The lines that say why are on the screen already.
    } catch (const ImmediateExit&) {
        g.platform.Present();
        return 1;
    }
    CommonEnding(g);
    return 0;
}

}  // namespace kamix
