/*
 * Puts what a failed save left over into a second folder, and later replays it through the class
 * folder's own save functions. KeepRunAside writes results, journal lines and typed names,
 * stopping at the first error; MergeKeptRuns goes through them in the same order. A save that
 * returns an error leaves its kept file in place, so a later merge can try it again.
 */
#include "records/kept_aside.h"

#include "platform/text.h"

namespace kamix {
namespace {

constexpr const char* kKeptNames = "PRENOM.DAT";
constexpr size_t kKeptLimit = 1 << 16;
// The journal lines of many runs kept while the class folder was refused.
constexpr size_t kKeptJournalLimit = 1 << 24;

// The name must be longer than the ending: "ANNE.BIL" (8 characters against 4) matches, ".BIL"
// alone does not. MergeResults relies on this when it cuts four characters off.
bool EndsWith(std::string_view name, std::string_view end) {
    return name.size() > end.size() && SameIgnoringCase(name.substr(name.size() - end.size()), end);
}

std::vector<std::string> KeptNames(const FileStore& aside) {
    const FileRead read = aside.Read(kKeptNames, kKeptLimit);
    std::vector<std::string> names;
    for (auto& line : SplitLines(read.bytes)) {
        if (!line.empty()) names.push_back(std::move(line));
    }
    return names;
}

int KeepResults(const FileStore& aside, const Records& records) {
    if (!records.Results.ResultsDirty) return kFileOk;
    const std::string base = ResultsFileBase(records.PupilName);
    ResultTable kept;
    const FileRead read = aside.Read(base + ".BIL", kKeptLimit);
    if (read.ok()) {
        if (auto table = ReadResultsFile(read.bytes); table.ok()) kept = *table;
    }
    const PupilResults& r = records.Results;
    // With no earlier write given, MergeRun takes a new column, so runs waiting here add up: with
    // 1 and 2 in use this one goes into 3; with all five in use the oldest is dropped and it goes
    // into 5.
    MergeRun(kept, ColumnValues(r, r.RunColumn), std::nullopt);
    // The name goes first: a stop between the two writes then leaves at worst a lone .NOM, which
    // HasKeptRuns ignores, not a new .BIL without its pupil's name.
    if (const int error = aside.WriteAtomic(base + ".NOM", records.PupilName + "\r\n")) {
        return error;
    }
    return aside.WriteAtomic(base + ".BIL", ResultsFileText(kept));
}

int KeepJournal(const FileStore& aside, const RunJournal& journal) {
    if (journal.unsaved.empty()) return kFileOk;
    std::string lines;
    for (const JournalEntry& entry : journal.unsaved) lines += JournalLine(entry);
    return aside.Append(kJournalFile, JournalHeader(), lines);
}

// The kept journal's lines added to the class's journal, once. Pre: the
// class folder's lock is held.
int MergeJournal(const FileStore& files, const FileStore& aside) {
    const FileRead read = aside.Read(kJournalFile, kKeptJournalLimit);
    if (read.error == kFileNotFound) return kFileOk;
    std::string lines;
    // Parsing and formatting again leaves out the kept header and lines that are not entries.
    for (const JournalEntry& entry : ReadJournal(read.bytes).entries) lines += JournalLine(entry);
    if (!lines.empty()) {
        if (const int error = files.Append(kJournalFile, JournalHeader(), lines)) return error;
    }
    return aside.Remove(kJournalFile);
}

int KeepNames(const FileStore& aside, const std::vector<std::string>& additions) {
    if (additions.empty()) return kFileOk;
    std::string text;
    // The file is rewritten whole, so the earlier names are read back and put first.
    for (const auto& name : KeptNames(aside)) text += name + "\r\n";
    for (const auto& name : additions) text += name + "\r\n";
    return aside.WriteAtomic(kKeptNames, text);
}

// The runs of one pupil's kept file, each saved into the class folder as a
// run of its own.
int MergeResults(const FileStore& files, const FileStore& aside, const std::string& file) {
    const FileRead read = aside.Read(file, kKeptLimit);
    const auto table = ReadResultsFile(read.bytes);
    const std::string base = file.substr(0, file.size() - 4);
    if (table.ok()) {
        const auto name = SplitLines(aside.Read(base + ".NOM", kKeptLimit).bytes);
        const std::string pupil = name.empty() || name[0].empty() ? base : name[0];
        for (int16_t column = kFirstRun; column <= kLastRun; ++column) {
            // Row 0 is 1 for a column in use; 0 means no run to merge.
            if (table->Scores[0][static_cast<size_t>(column)] == 0) continue;
            // Built afresh for each column, because SaveResults overwrites its planes with the
            // class file's. Written stays empty, so each run gets a new column: with 1 to 4 in use
            // there, the first goes into 5, and the next drops the oldest and takes 5.
            PupilResults run;
            run.Scores = table->Scores;
            run.Attempts = table->Attempts;
            run.RunColumn = column;
            if (const int error = SaveResults(files, pupil, run)) return error;
        }
    }
    aside.Remove(base + ".NOM");
    return aside.Remove(file);
}

}  // namespace

int KeepRunAside(const FileStore& aside, const Records& records, bool resultsSaved) {
    if (!resultsSaved) {
        if (const int error = KeepResults(aside, records)) return error;
    }
    if (const int error = KeepJournal(aside, records.Journal)) return error;
    return KeepNames(aside, records.RosterAdditions);
}

bool HasKeptRuns(const FileStore& aside) {
    for (const auto& name : aside.Names()) {
        if (EndsWith(name, ".BIL") || SameIgnoringCase(name, kKeptNames) ||
            SameIgnoringCase(name, kJournalFile)) {
            return true;
        }
    }
    return false;
}

int MergeKeptRuns(const FileStore& files, const FileStore& aside) {
    FolderLock lock;
    // SaveResults and MergeJournal both need this lock held, so it comes before either.
    if (const int error = files.Lock(lock)) return error;
    for (const auto& name : aside.Names()) {
        if (!EndsWith(name, ".BIL")) continue;
        if (const int error = MergeResults(files, aside, name)) return error;
    }
    if (const int error = MergeJournal(files, aside)) return error;
    std::vector<std::string> additions = KeptNames(aside);
    if (additions.empty()) return kFileOk;
    Roster roster;
    if (const int error = SaveRoster(files, roster, additions)) return error;
    return aside.Remove(kKeptNames);
}

}  // namespace kamix
