// The text file TXT.DAT: nearly every wording the pupil sees, and the tunes,
// one numbered line each.
#pragma once

#include "toolkit/globals.h"

namespace kamix {

// Reads TXT.DAT into TextBank 1..120 (lines past the 120th are ignored). When
// the file cannot be read, writes the error lines and throws FatalEnd.
void LoadTextBank(Globals& g);

}  // namespace kamix
