// Files brought from another device (a tablet's results, a class list, a
// chapter the teacher edited at home) put into the class folder by the
// program's own rules, so that nothing the folder holds is lost:
//   NAME.BIL     a pupil's results: each run it keeps is saved into the
//                pupil's file as a save puts a run there; a run the file
//                holds already (the same file imported twice) is not added
//                again
//   PRENOM.DAT   its names join the roster as typed names do
//   CLASSE.TXT   the names it lacks are added to the class list
//   JOURNAL.CSV  the lines the class's journal lacks are added to it
//   CALC01.DAT ... the chapters, TXT.DAT, INI.DAT: checked as the program
//                would read them; one that would replace a different file
//                of that name is only put in once the teacher has agreed,
//                and the old file is kept beside it (CALC03.ANCIEN)
// Any other file, a file that is not what its name says, and a name that
// is not one of the folder's are refused, with the reason in French.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace kamix::classview {

// The numbers are those the teacher's page is given.
enum class ImportOutcome {
    kAdded = 0,      // the folder had no such file (or no such pupil): now it has
    kMerged = 1,     // what the folder lacked was put into its file
    kUnchanged = 2,  // the folder had it all already: nothing was written
    kAsk = 3,        // it would replace a different file: nothing was written
    kReplaced = 4,   // replaced, the old file kept as `keptAs`
    kRefused = 5,    // not taken: `message` says why
};

// Whether a file that would replace a different one of the folder may.
enum class Replacing { kAsk, kAgreed };

struct ImportReport {
    ImportOutcome outcome = ImportOutcome::kRefused;
    std::string fileName;  // the folder's file it went to; "" when refused
    std::string message;   // French, UTF-8: what was done, or why not
    // For a refused chapter or text file: what the course checker found,
    // one finding a line.
    std::vector<std::string> findings;
    std::string keptAs;  // kReplaced: the old file's new name
};

// Puts the file `name` (UTF-8, as the other device named it) holding
// `bytes` into the class folder `files`, under the folder's lock.
// `replacing` kAsk answers kAsk where the file would replace a different
// one; kAgreed replaces it then, the old file kept.
ImportReport ImportFile(const FileStore& files, std::string_view name, std::string_view bytes,
                        Replacing replacing = Replacing::kAsk);

}  // namespace kamix::classview
