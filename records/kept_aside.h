// A run that could not be saved into the class folder (its lock held or
// unusable, a results file that cannot be written, a full disk) is kept in
// the user's own folder (OpenKeptAside) and merged into the class folder at
// the next start there, by the rules of a save, so that no run is lost.
//
// What the kept-aside folder holds, in the class folder's own formats:
//   <base>.BIL   the pupil's runs not yet saved, one column each
//   <base>.NOM   the pupil's name (the results file's base is not the name)
//   PRENOM.DAT   the names typed in those runs, one per line, in order
//   JOURNAL.CSV  their lines for the class's journal, in its format
#pragma once

#include "platform/files.h"
#include "records/records.h"

namespace kamix {

// Keeps this run's results (unless `resultsSaved`: the class folder has
// them), its roster additions and its unsaved journal lines aside in
// `aside`, with what was kept there before. Returns 0 or an error number.
int KeepRunAside(const FileStore& aside, const Records& records, bool resultsSaved);

// Whether `aside` holds anything to merge.
bool HasKeptRuns(const FileStore& aside);

// Merges what `aside` keeps into the class folder `files` under its lock,
// each run as a save puts it there, then removes it from `aside`. Returns 0
// or an error number (what could not be merged stays kept).
int MergeKeptRuns(const FileStore& files, const FileStore& aside);

}  // namespace kamix
