// The roster PRENOM.DAT: up to eight first names, the most recently added
// pupils first.
#pragma once

#include "toolkit/globals.h"

namespace kamix {

// Fills Roster 1..8; a file that cannot be read in full gives the default
// roster. Never fails.
void LoadRoster(Globals& g);

// Writes Roster 1..8, one per line. Returns 0 or an error number.
int SaveRoster(Globals& g);

}  // namespace kamix
