// The pupil chooser: before the main menu, the pupil picks a name from the
// roster or types a new one.
#pragma once

#include "main/places.h"
#include "main/program_state.h"
#include "records/records.h"
#include "toolkit/ui.h"

namespace kamix {

// Shows the chooser's screens and returns with PupilName and PupilFile set
// (never empty); a new name joins the roster at its top.
void ChoosePupil(Ui& ui, Records& records);

// The place of the chooser: its screens, then the chosen pupil's results
// read; on to the main screen.
Place RunChoosePupil(ProgramState& s);

}  // namespace kamix
