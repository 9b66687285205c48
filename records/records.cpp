#include "records/records.h"

namespace kamix {
namespace {

int SaveJournal(const FileStore& files, RunJournal& journal) {
    if (journal.unsaved.empty()) return kFileOk;
    std::string lines;
    for (const JournalEntry& entry : journal.unsaved) lines += JournalLine(entry);
    if (const int error = files.Append(kJournalFile, JournalHeader(), lines)) return error;
    journal.unsaved.clear();
    return kFileOk;
}

}  // namespace

void RunJournal::Add(JournalEntry entry) {
    entry.tries = ++tries[{entry.pupil, entry.subject, entry.chapter, entry.exercise}];
    unsaved.push_back(std::move(entry));
}

int SaveRun(const FileStore& files, Records& records) {
    FolderLock lock;
    if (const int error = files.Lock(lock)) return error;
    if (const int error = SaveResults(files, records.PupilName, records.Results)) return error;
    if (const int error = SaveRoster(files, records.Roster, records.RosterAdditions)) return error;
    return SaveJournal(files, records.Journal);
}

}  // namespace kamix
