// The pupil's results file, <name>.BIL: the chapter scores and attempts of
// the pupil's last five runs, 510 numbers, one per line, and the results of
// the current pupil that the program keeps while it runs.
//
// Several programs may save into one class folder at once (PCs that share
// it, the same pupil on two of them): a save takes the folder's lock,
// reads the file again and puts this run into what it holds now, in the
// column this run has there, so that no other run is lost.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/flag.h"
#include "records/read_result.h"

namespace kamix {

// The runs a results file keeps, in columns kFirstRun..kLastRun (column 0
// is unused), and its rows 0..kLastResultRow.
inline constexpr int kFirstRun = 1, kLastRun = 5;
inline constexpr int kLastResultRow = 50;

// Scores and attempts: 51 rows (row 10 x subject + chapter - 10) x 6 columns
// (column c = 1..5 one of the pupil's last five runs; column 0 unused).
using ResultPlane = std::array<std::array<int16_t, kLastRun + 1>, kLastResultRow + 1>;

// ResultTable: the two planes as the file holds them.
struct ResultTable {
    ResultPlane Scores{};
    ResultPlane Attempts{};
};

// The result row of a subject's chapter: 10 x subject + chapter - 10.
constexpr int ResultRow(int subject, int chapter) {
    return 10 * subject + chapter - 10;
}

// One run: a column of both planes, rows 0..50 (row 0 of the scores: 1 for
// a column in use).
struct RunValues {
    std::array<int16_t, kLastResultRow + 1> Scores{};
    std::array<int16_t, kLastResultRow + 1> Attempts{};
    bool operator==(const RunValues&) const = default;
};

// What a save of this run wrote, and into which column.
struct WrittenRun {
    int16_t Column = 0;
    RunValues Values;
};

// The current pupil's results: the file's five runs, this run's column, and
// the passes of this run.
struct PupilResults : ResultTable {
    std::array<int16_t, kLastResultRow + 1> PassCount{};
    int16_t RunColumn = 1;
    bool ResultsDirty = false;  // an exercise was finished in this run
    // What the last save of this run wrote: the next save finds the run's
    // column in the file by it, wherever another program has moved it.
    std::optional<WrittenRun> Written;
};

// The 510 numbers; kFileInputPastEnd for a file with fewer lines, and
// kFileBadData for a line that is not a whole number in the 16-bit range.
ReadResult<ResultTable> ReadResultsFile(std::string_view bytes);

// The file's text (510 lines in number form).
std::string ResultsFileText(const ResultTable& table);

// Column `column` (kFirstRun..kLastRun) of both planes.
RunValues ColumnValues(const ResultTable& table, int column);

// This run put into `table`, the file as it is now: into the column that
// holds what this run wrote last (`written`; its own column first, when that
// still holds it), else (the run's first save, or its column dropped) into
// a new one: the first free column, else column 5 once the oldest run has
// been dropped. Returns the column.
int MergeRun(ResultTable& table, const RunValues& run, const std::optional<WrittenRun>& written);

// The file base made from a name (the whole name, at most 64 characters)
// in plain ASCII capitals, the same on every file system: letters and
// accented letters as a typed name has them (é and É give E), digits and
// "-" as they stand, any other character "_".
std::string ResultsFileBase(std::string_view pupilName);

// The bases that earlier versions gave the pupil's file, in the order they
// are looked for, each differing from ResultsFileBase by more than case:
// the name with its case kept and only the nine accented small letters
// made plain (zoë gave "zo_"), then the name's first eight characters
// (SafeFileBase).
std::vector<std::string> EarlierFileBases(std::string_view pupilName);

// The base that earlier versions gave the file: the name's first eight
// characters, with the characters that a path gives meaning to ("/", "\",
// ":", a leading ".", control characters) replaced.
std::string SafeFileBase(std::string_view name);

// Where a pupil's results are: the file to read ("" when there is none), the
// file a save writes, and the other files whose names differ from it only
// in case (older copies, kept as .BAK at the next save). The pupil's own
// file is the one of its names modified last; without one, the file of an
// earlier base is read (once: the next save writes the pupil's own file).
struct ResultsFile {
    std::string read;
    std::string write;
    std::vector<std::string> older;
};
ResultsFile FindResultsFile(const FileStore& files, std::string_view pupilName);

// Loads the pupil's results into `results`, reserves this run's column
// (dropping the oldest run when five are kept) and clears the passes.
// ResultsDirty stays as it is: it belongs to the run, not to the pupil. A
// missing or damaged file gives empty results. Never fails.
void LoadResults(const FileStore& files, std::string_view pupilName, PupilResults& results);

// Reads the file again, puts this run into it (MergeRun) and writes it; a
// damaged file is kept as <name>.BAK first. `results` then holds what was
// written, with this run in its column. Returns 0 or an error number (the
// file as it was). Pre: the folder's lock is held.
int SaveResults(const FileStore& files, std::string_view pupilName, PupilResults& results);

}  // namespace kamix
