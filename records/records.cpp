/*
 * Saves a run in a fixed order under one folder lock: results, roster, journal. The first error
 * ends the save, and what was not yet written stays in the records for another try or for
 * KeepRunAside.
 */
#include "records/records.h"

namespace kamix {
namespace {

int SaveJournal(const FileStore& files, RunJournal& journal) {
    if (journal.unsaved.empty()) return kFileOk;
    std::string lines;
    for (const JournalEntry& entry : journal.unsaved) lines += JournalLine(entry);
    if (const int error = files.Append(kJournalFile, JournalHeader(), lines)) return error;
    // Cleared only after the append succeeded; otherwise the lines wait for the next save.
    journal.unsaved.clear();
    return kFileOk;
}

}  // namespace

void RunJournal::Add(JournalEntry entry) {
    // A new key starts at 0, so the first time gives 1 and a repeat by the same pupil gives 2.
    entry.tries = ++tries[{entry.pupil, entry.subject, entry.chapter, entry.exercise}];
    unsaved.push_back(std::move(entry));
}

int SaveRun(const FileStore& files, Records& records, SaveFailure* failure) {
    const auto failed = [&](int error, std::string file, bool resultsSaved) {
        if (failure != nullptr) *failure = {std::move(file), resultsSaved};
        return error;
    };
    FolderLock lock;
    if (const int error = files.Lock(lock)) return failed(error, FileStore::kLockFile, false);
    if (const int error = SaveResults(files, records.PupilName, records.Results)) {
        return failed(error, FindResultsFile(files, records.PupilName).write, false);
    }
    if (const int error = SaveRoster(files, records.Roster, records.RosterAdditions)) {
        return failed(error, kRosterFile, true);
    }
    if (const int error = SaveJournal(files, records.Journal)) {
        return failed(error, kJournalFile, true);
    }
    return kFileOk;
}

bool RunUnsaved(const Records& records) {
    const PupilResults& r = records.Results;
    // Written is empty until a save succeeds, and a score changed afterwards makes the values
    // differ; either way the run counts as unsaved.
    const bool resultsWritten = r.Written && r.Written->Column == r.RunColumn &&
                                r.Written->Values == ColumnValues(r, r.RunColumn);
    return !resultsWritten || !records.RosterAdditions.empty() || !records.Journal.unsaved.empty();
}

}  // namespace kamix
