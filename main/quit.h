// The quit confirmation, through which every normal way out of the program
// passes, and the end of the program.
#pragma once

#include "records/records.h"
#include "report/results_menu.h"
#include "toolkit/ui.h"

namespace kamix {

// Asks whether to leave; true to leave. An idle pupil stays.
bool ConfirmQuit(Ui& ui, const TextBank& texts);

// Writes the results file, then the roster, when an exercise was finished in
// this run (ResultsDirty). On a failure keeps them in the user's own folder,
// says so in one sentence for the pupil and a line for the teacher (which
// file, why; also on the standard error at the end), and throws FatalEnd;
// when even that fails, writes the two-line message of a lost save.
void SaveResultsAndRoster(Ui& ui, Records& records);

// The same save when the program ends on a fatal error whose lines are on
// the screen: a failure adds its two lines below them, and the program ends
// all the same.
void SaveBeforeFatalEnd(Ui& ui, Records& records);

// The same save while the program goes on, when it may be gone soon (a
// browser's page hidden): only what no save of this run has written yet,
// and without a word, so that the pupil's screen stays as it was. A save
// that fails is made again at the next warning or at the end, which says
// what became of it.
void SaveWhileRunning(Ui& ui, Records& records);

// Merges into the class folder the runs that earlier saves kept aside.
void MergeRunsKeptAside(const FileStore& files);

// Offers the printed report when the printer log is on, then saves the
// results and the roster. A printer given up on throws PrintingGivenUp
// before anything is saved.
void EndProgram(Ui& ui, Records& records, const SubjectTitleList& titles);

}  // namespace kamix
