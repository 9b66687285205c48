#include "main/program.h"

#include "exercises/random_practice.h"
#include "exercises/runner.h"
#include "main/main_screen.h"
#include "main/menus.h"
#include "main/options.h"
#include "main/pupil_chooser.h"
#include "main/quit.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "records/roster.h"
#include "records/settings.h"
#include "report/results_menu.h"
#include "toolkit/endings.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/printing.h"
#include "toolkit/screen.h"

namespace kamix {
namespace {

// Why TXT.DAT could not be read, in the program's own words.
std::string TextFileProblem(int error) {
    switch (error) {
        case kFileTooLarge:
            return Cp437(
                "Le fichier TXT.DAT est bien trop grand : ce n'est pas le fichier des "
                "textes.");
        case kFilePathAccess:
            return Cp437("TXT.DAT n'est pas un fichier ordinaire : je ne peux pas le lire.");
        default:
            return Cp437("Je ne trouve pas le fichier TXT.DAT dans le répertoire courant.");
    }
}

// The text bank; when TXT.DAT cannot be read the program ends, with its
// message written in the program itself, since there is no text to say it.
void LoadTexts(ProgramState& s) {
    const ReadResult<TextBank> read = LoadTextBank(s.ui.platform.Files());
    if (read.ok()) {
        s.records.TextBank = *read;
        return;
    }
    ConsoleMessage(s.ui, {"Erreur " + NumberForm(read.error()) + " ", TextFileProblem(read.error()),
                          Cp437("Session avortée.")});
    throw FatalEnd{};
}

void ApplySettings(Ui& ui, const Settings& settings) {
    ui.ColourMode = settings.ColourMode;
    ui.IdleDelay1 = kIdleDelay1;
    ui.IdleDelay2 = settings.IdleDelay2;
    ui.MusicOn = ui.MusicSaved = settings.MusicOn;
    ui.MouseOn = settings.MouseOn;
    ui.platform.Print().SetDestination(settings.PrinterDestination);
}

// With the mouse setting on, the driver is reset; without a mouse the
// program goes on with the keyboard alone.
void SetUpMouse(Ui& ui) {
    if (ui.MouseOn == 0) return;
    if (!MouseReset(ui)) {
        ui.MouseOn = kFalse;
        return;
    }
    MouseSetSchemePointer(ui);
    MouseMoveTo(ui, 0, 0);
}

PrinterErrorWording PrinterErrorWordingOf(const TextBank& tb) {
    return {
        {tb[TextLine::kPrinterNotReady], tb[TextLine::kWhatNow], tb[TextLine::kChooseWithArrows]},
        tb[TextLine::kPrintAgain],
        tb[TextLine::kPrintWithout]};
}

// Where the pupil goes back to from the quit confirmation when the pupil
// stays; a subject menu is that of the subject it showed.
Place ReturnPlace(Navigation& nav) {
    if (nav.Return.subject != 0) nav.Exercise.Subject = nav.Return.subject;
    return nav.Return.place;
}

// A real key or click ended the demonstration that the idle protocol began
// with a pupil chosen by nobody: whoever is there now chooses again, on a
// clean page. What the demonstration did was never counted.
Place BackToTheChooser(ProgramState& s) {
    s.ui.IdleEndsByThrow = false;
    s.records.PupilChosenIdle = false;
    s.ui.Screen().HideCaret();
    ClearScreen(s.ui, Colour::kLightGrey, Colour::kBlack);
    return Place::kChoosePupil;
}

}  // namespace

void StartUp(ProgramState& s) {
    Ui& ui = s.ui;
    LoadTexts(s);
    ApplySettings(ui, LoadSettings(ui.platform.Files()));
    SetUpMouse(ui);
    MergeRunsKeptAside(ui.platform.Files());
    s.records.Roster = LoadRoster(ui.platform.Files());
    ApplyColourScheme(ui);
    IdleArmFirst(ui);
    ui.PrinterError = PrinterErrorWordingOf(s.records.TextBank);
}

Place RunPlace(ProgramState& s, Place place) {
    Ui& ui = s.ui;
    switch (place) {
        case Place::kChoosePupil:
            return RunChoosePupil(s);
        case Place::kMainScreen:
            return RunMainScreen(s);
        case Place::kMainMenu:
            return RunMainMenu(s);
        case Place::kSubjectMenu:
            return RunSubjectMenu(s);
        case Place::kExerciseMenu:
            return RunExerciseMenu(s);
        case Place::kOptionsMenu:
            return RunOptionsMenu(s);
        case Place::kConfirmQuit:
            return ConfirmQuit(ui, s.records.TextBank) ? Place::kEndProgram : ReturnPlace(s.nav);
        case Place::kEndProgram:
            EndProgram(ui, s.records, s.nav.SubjectTitles);
            return Place::kEnd;
        case Place::kResultsMenu:
            ResultsMenu(ui, s.records, s.nav.SubjectTitles);
            return Place::kMainScreen;
        case Place::kRunExercise:
            RunExercise(ui, s.records, s.nav.Exercise);
            return Place::kMainScreen;
        case Place::kRandomPractice:
            RandomPractice(ui, s.records, s.nav.Exercise);
            return Place::kMainScreen;
        case Place::kEnd:
            break;
    }
    return Place::kEnd;
}

void EndOnRequest(ProgramState& s) {
    Ui& ui = s.ui;
    IdleSwitchOff(ui);
    try {
        SaveResultsAndRoster(ui, s.records);
    } catch (const FatalEnd&) {
        // The lines that say the save failed are on the screen; the program ends all the same.
    }
    ui.platform.Print().EndJob();
    ui.platform.Present();
}

void KeepWorkOnRequest(ProgramState& s) {
    s.ui.platform.Print().EndJob();
    SaveWhileRunning(s.ui, s.records);
}

void CommonEnding(ProgramState& s) {
    Ui& ui = s.ui;
    IdleSwitchOff(ui);
    ui.platform.Print().EndJob();  // what the printer log holds goes out
    ConsoleLine(ui, "", Colour::kLightGrey, Colour::kBlack);
    ConsoleLine(ui, s.records.TextBank[TextLine::kFarewell], ui.ColourTable[Slot::kLightGrey],
                ui.ColourTable[Slot::kDark]);
    ui.platform.Present();
}

int RunProgram(Platform& platform) {
    ProgramState s(platform);
    return RunProgram(s);
}

int RunProgram(ProgramState& s) {
    s.ui.KeepWork = [&s] { KeepWorkOnRequest(s); };
    try {
        StartUp(s);
        Place place = Place::kChoosePupil;
        while (place != Place::kEnd) {
            try {
                place = RunPlace(s, place);
            } catch (const PrintingGivenUp&) {
                place = Place::kMainScreen;
            } catch (const IdleStateEnded&) {
                place = BackToTheChooser(s);
            }
        }
    } catch (const FatalEnd& fatal) {
        // The lines that say why are on the screen already.
        if (!fatal.saveFailed) SaveBeforeFatalEnd(s.ui, s.records);
        CommonEnding(s);
        return kFatalEndStatus;
    } catch (const ImmediateExit&) {
        SaveBeforeFatalEnd(s.ui, s.records);
        s.ui.platform.Present();
        return kFatalEndStatus;
    } catch (const EndRequest& end) {
        EndOnRequest(s);
        return end.status;
    }
    CommonEnding(s);
    return 0;
}

}  // namespace kamix
