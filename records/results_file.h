// The pupil's results file, PupilFile + ".BIL": the chapter scores and
// attempts of the pupil's last five runs, 510 numbers, one per line, and
// the results of the current pupil that the program keeps while it runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/flag.h"
#include "records/read_result.h"

namespace kamix {

// Scores and attempts: 51 rows (row 10 x subject + chapter - 10) x 6 columns
// (column c = 1..5 one of the pupil's last five runs; column 0 unused).
using ResultPlane = std::array<std::array<int16_t, 6>, 51>;

// ResultTable: the two planes as the file holds them.
struct ResultTable {
    ResultPlane Scores{};
    ResultPlane Attempts{};
};

// The result row of a subject's chapter: 10 x subject + chapter - 10.
constexpr int ResultRow(int subject, int chapter) {
    return 10 * subject + chapter - 10;
}

// The current pupil's results: the file's five runs, this run's column, and
// the passes of this run.
struct PupilResults {
    ResultPlane Scores{};
    ResultPlane Attempts{};
    std::array<int16_t, 51> PassCount{};
    int16_t RunColumn = 1;
    int16_t ResultsDirty = kFalse;  // an exercise was finished in this run
    bool FileDamaged = false;       // kept as <name>.BAK before it is replaced
};

// The 510 numbers; kFileInputPastEnd for a file with fewer lines, and
// kFileBadData for a line that is not a whole number in the 16-bit range.
ReadResult<ResultTable> ReadResultsFile(std::string_view bytes);

// The file's text (510 lines in number form).
std::string ResultsFileText(const ResultPlane& scores, const ResultPlane& attempts);

// The file base made from a name: its first eight characters, with the
// characters that a path gives meaning to ("/", "\", ":", a leading ".",
// control characters) replaced, so the file stays in the current directory.
std::string SafeFileBase(std::string_view name);

// Loads the results of `pupilFile` into `results`, reserves this run's
// column (dropping the oldest run when five are kept) and clears the passes.
// ResultsDirty stays as it is: it belongs to the run, not to the pupil. A
// missing or damaged file gives empty results. Never fails.
void LoadResults(const FileStore& files, const std::string& pupilFile, PupilResults& results);

// Writes the results file, keeping a damaged one as <name>.BAK first.
// Returns 0 or an error number.
int SaveResults(const FileStore& files, const std::string& pupilFile, PupilResults& results);

}  // namespace kamix
