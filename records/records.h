// The records: what the program's data files hold, as the running program
// keeps it. main/ owns one; the exercise flow and the report read and
// change it, and the loaders and savers of records/ move it to and from the
// files.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "records/exercise_file.h"
#include "records/journal.h"
#include "records/results_file.h"
#include "records/roster.h"
#include "records/text_bank.h"

namespace kamix {

// The journal lines of this run that no save has added to the class's
// journal yet, and how often each pupil did each exercise in this run.
struct RunJournal {
    std::vector<JournalEntry> unsaved;
    std::map<std::tuple<std::string, int, int, int>, int> tries;

    // The entry gets its try number, and waits for the next save.
    void Add(JournalEntry entry);
};

struct Records {
    kamix::TextBank TextBank;
    kamix::Roster Roster = DefaultRoster();
    // The names typed in this run that no save has written yet, in order.
    std::vector<std::string> RosterAdditions;
    // The pupil.
    std::string PupilName;
    std::string PupilFile;  // the results file's base name
    // The pupil was chosen by the idle protocol, nobody having touched the
    // keyboard: nothing is saved under this name.
    bool PupilChosenIdle = false;
    PupilResults Results;
    ExerciseRecord Exercise;
    RunJournal Journal;
};

// The pupil's results file, then the roster, under the class folder's lock,
// each merged with what other programs saved there meanwhile, then this
// run's unsaved journal lines added to the class's journal. Returns 0 or
// an error number (a lock held too long by another program, a file that
// cannot be written); the roster may then be left unwritten. On a failure,
// `failure` (when given) says which file of the folder failed and whether
// the results file was written before it.
struct SaveFailure {
    std::string file;
    bool resultsSaved = false;
};
int SaveRun(const FileStore& files, Records& records, SaveFailure* failure = nullptr);

// Whether SaveRun would write something that no save of this run has
// written yet: the run's results as they are now, a typed name, a journal
// line. A run saved twice in a row writes nothing the second time.
bool RunUnsaved(const Records& records);

}  // namespace kamix
