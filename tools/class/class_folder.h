// A class folder as the class overview reads it: every pupil's results file
// (NAME.BIL, any case), the roster that names the pupils, and where the
// program's printouts go. Nothing in the folder is ever written or changed:
// a damaged results file is named and left aside.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "records/journal.h"
#include "records/results_file.h"

namespace kamix::classview {

// A chapter of a pupil's results over the five kept runs: the scores
// weighted by their attempts, taken down, as the pupil's report sums up a
// run (report/chart.h WeightedScore), and the attempts counted.
struct ChapterRuns {
    int16_t average = 0;
    int16_t exercises = 0;
};
// Rows 0..30 of the results (row 10 x subject + chapter - 10; row 0
// unused), summed up as soon as a file is read: a folder of many thousand
// pupils keeps only these.
using ResultSums = std::array<ChapterRuns, 31>;
ResultSums SumsOf(const ResultTable& results);

struct PupilFile {
    std::string fileName;  // as in the folder, e.g. "ANNE.BIL"
    // Code page 437: the roster's name that leads to the file (the program
    // names a pupil's file after the name), or else the file's base. An
    // earlier version named the file after the name's first eight
    // characters: such a file is the pupil's until the pupil has a file of
    // its own (then it is skipped, as replaced), and names that share it are
    // all given, joined by " / ".
    std::string name;
    ResultSums sums;
};

struct SkippedFile {
    std::string fileName;
    std::string reason;  // French, UTF-8
};

struct ClassFolder {
    std::filesystem::path dir;
    // UTF-8: the class list's "# Classe de ..." line, or else the folder's name.
    std::string className;
    std::vector<PupilFile> pupils;  // in French order
    std::vector<SkippedFile> skipped;
    std::vector<std::string> classList;  // CLASSE.TXT's names, code page 437
    bool journal = false;                // the folder has a JOURNAL.CSV
    std::vector<SkippedJournalLine> journalSkipped;
    std::string printerDestination;  // INI.DAT's sixth value, code page 437; "" the default queue
};

struct FolderRead {
    ClassFolder folder;
    std::string error;  // French, UTF-8: why the folder cannot be used; "" when it can
};

// Reads the folder, and gives the journal's entries to `onEntry` as they are
// read (the journal is never held whole). It is unusable when it does not
// exist, is not a folder, cannot be listed or holds neither a results file,
// nor a class list, nor a journal.
FolderRead ReadClassFolder(const std::filesystem::path& dir,
                           const std::function<void(const JournalEntry&)>& onEntry = {});

// The same for a class folder kept in any store: `label` is how the teacher
// named it (its path as given, an address), shown in the messages and taken
// for the class's name when the class list gives none.
FolderRead ReadClassFolder(const FileStore& files, const std::string& label,
                           const std::function<void(const JournalEntry&)>& onEntry = {});

}  // namespace kamix::classview
