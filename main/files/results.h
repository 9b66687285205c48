// The pupil's results file, PupilFile + ".BIL": the chapter scores and
// attempts of the pupil's last five runs, 510 numbers, one per line.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/globals.h"

namespace kamix {

// The file base made from a name: its first eight characters, with the
// characters that a path gives meaning to ("/", "\", ":", a leading ".",
// control characters) replaced, so the file stays in the current directory.
std::string SafeFileBase(std::string_view name);

// Loads the results of PupilFile, reserves this run's column (dropping the
// oldest run when five are kept) and clears the pass counts. A missing or
// damaged file gives empty results. Never fails.
void LoadResults(Globals& g);

// Writes the results file, then the roster, when an exercise was finished in
// this run (ResultsDirty). On a failure writes the two-line message and
// throws FatalEnd.
void SaveResultsAndRoster(Globals& g);

// The file's text for the current tables (510 lines in number form).
std::string ResultsFileText(const Globals& g);

}  // namespace kamix
