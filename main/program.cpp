#include "main/program.h"

#include "exercises/quit.h"
#include "exercises/random_practice.h"
#include "exercises/runner.h"
#include "main/files/roster.h"
#include "main/files/settings.h"
#include "main/files/text_bank.h"
#include "main/main_screen.h"
#include "main/menus.h"
#include "main/options.h"
#include "report/results.h"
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
    LoadRoster(g);
    ApplyColourScheme(g);
    IdleArmFirst(g);
}


Place RunPlace(Globals& g, Place place) {
    switch (place) {
        case Place::kChoosePupil: return RunChoosePupil(g);
        case Place::kMainScreen: return RunMainScreen(g);
        case Place::kMainMenu: return RunMainMenu(g);
        case Place::kSubjectMenu: return RunSubjectMenu(g);
        case Place::kExerciseMenu: return RunExerciseMenu(g);
        case Place::kOptionsMenu: return RunOptionsMenu(g);
        case Place::kConfirmQuit: return ConfirmQuit(g);
        case Place::kEndProgram: return EndProgram(g);
        case Place::kResultsMenu: return ResultsMenu(g);
        case Place::kRunExercise:
            RunExercise(g);
            return Place::kMainScreen;
        case Place::kRandomPractice: return RandomPractice(g);
        case Place::kEnd: break;
    }
    return Place::kEnd;
}

void CommonEnding(Globals& g) {
    IdleSwitchOff(g);
    g.platform.Print().EndJob();  // what the printer log holds goes out
    ConsoleLine(g, "", 7, 0);
    ConsoleLine(g, g.TextBank[64], g.ColourTable[42], g.ColourTable[28]);
    g.platform.Present();
}

int RunProgram(Platform& platform) {
    Globals g(platform);
    return RunProgram(g);
}

int RunProgram(Globals& g) {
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
