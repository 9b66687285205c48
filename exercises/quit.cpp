/*
 * Settles where the program goes when the pupil asks to leave. Each function returns the next
 * Place and leaves the move itself to its caller; ReturnPoint, Subject and PrinterOn in Globals
 * steer the choice.
 */
#include "exercises/quit.h"

#include "main/files/results.h"
#include "report/results.h"
#include "toolkit/dialog.h"
#include "toolkit/screen.h"

namespace kamix {

Place ConfirmQuit(Globals& g) {
    const auto& tb = g.TextBank;
    const int button = DialogRequest{.messages = {tb[59], tb[60], tb[55]},
                                     .buttons = {tb[61], tb[62], ""},
                                     .defaultButton = 1,
                                     .heightCode = 1,
                                     .widthCode = 3,
                                     .slot = 0,
                                     .idleChoice = 2}  // an idle pupil stays
                           .Show(g);
    // Any result but 1 counts as staying. ReturnPlace is called only then, so leaving does not
    // touch g.Subject.
    return button == 1 ? Place::kEndProgram : ReturnPlace(g);
}

Place ReturnPlace(Globals& g) {
    struct Return {
        int point;
        Place place;
        int subject;  // for the subject menus
    };
    // Subject 0 means that g.Subject keeps its value. Point 3 sets it to 2 and opens the subject
    // menu; an unlisted point, such as 4, falls through to the main screen.
    static constexpr Return kReturns[] = {
        {0, Place::kMainScreen, 0},  {1, Place::kMainMenu, 0},    {2, Place::kSubjectMenu, 1},
        {3, Place::kSubjectMenu, 2}, {5, Place::kSubjectMenu, 3}, {7, Place::kOptionsMenu, 0},
        {8, Place::kExerciseMenu, 0},
    };
    for (const auto& r : kReturns) {
        if (r.point != g.ReturnPoint) continue;
        if (r.subject != 0) g.Subject = static_cast<int16_t>(r.subject);
        return r.place;
    }
    return Place::kMainScreen;
}

Place EndProgram(Globals& g) {
    ClearScreen(g, 7, 0);
    if (g.PrinterOn != 0) {
        PrintReport(g);  // giving up in the printer-error dialog goes back to the main screen
        ClearScreen(g, 7, 0);
    }
    // Comes after the report, so an exception out of the printing skips the saving.
    SaveResultsAndRoster(g);
    return Place::kEnd;
}

}  // namespace kamix
