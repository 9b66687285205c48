// The settings file INI.DAT: colour or monochrome scheme, the idle period,
// music and mouse. Missing or unreadable, it is written anew with the
// defaults, so that it can then be edited.
#pragma once

#include "toolkit/globals.h"

namespace kamix {

// Sets ColourMode, IdleDelay1 (always 120), IdleDelay2, MusicOn, MusicSaved
// and MouseOn, and PrinterDestination from an optional sixth value ("" when
// there is none). Never fails.
void LoadSettings(Globals& g);

}  // namespace kamix
