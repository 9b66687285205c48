#include "records/results_file.h"

#include <algorithm>
#include <optional>

#include "platform/cp437.h"
#include "platform/text.h"

namespace kamix {
namespace {

constexpr size_t kNumbers = 510;
// Far below any file system's limit on a name, with its extension and the
// temporary name's additions.
constexpr size_t kLongestFileBase = 64;

// A whole number in the 16-bit range, blanks around it allowed; anything
// else makes the file damaged.
std::optional<int16_t> ParseStoredNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 6) return std::nullopt;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return std::nullopt;
    return static_cast<int16_t>(value);
}

// Five runs kept already: the oldest goes, the others move left.
void DropOldestRun(ResultPlane& scores, ResultPlane& attempts) {
    for (int row = 0; row <= kLastResultRow; ++row) {
        for (int c = 1; c <= 4; ++c) {
            scores[row][c] = scores[row][c + 1];
            attempts[row][c] = attempts[row][c + 1];
        }
        scores[row][5] = attempts[row][5] = 0;
    }
}

// The first free column; when five runs are kept, the oldest is dropped and
// column 5 is free.
int16_t NewColumn(ResultTable& table) {
    for (int16_t c = kFirstRun; c <= kLastRun; ++c) {
        if (table.Scores[0][c] == 0) return c;
    }
    DropOldestRun(table.Scores, table.Attempts);
    return kLastRun;
}

void PutColumn(ResultTable& table, int column, const RunValues& run) {
    for (size_t row = 0; row <= kLastResultRow; ++row) {
        table.Scores[row][column] = run.Scores[row];
        table.Attempts[row][column] = run.Attempts[row];
    }
}

// "ANNE.BIL" is kept as "ANNE.BAK".
std::string BackupName(const std::string& name) {
    return name.substr(0, name.rfind('.')) + ".BAK";
}

std::vector<std::string> NewestFirst(const FileStore& files, const std::string& base) {
    return files.Variants(base + ".BIL");
}

}  // namespace

ReadResult<ResultTable> ReadResultsFile(std::string_view bytes) {
    const auto lines = SplitLines(bytes);
    if (lines.size() < kNumbers) return kFileInputPastEnd;
    ResultTable table;
    size_t i = 0;
    for (int c = kFirstRun; c <= kLastRun; ++c) {
        for (int r = 0; r <= kLastResultRow; ++r) {
            const auto score = ParseStoredNumber(lines[i++]);
            const auto attempts = ParseStoredNumber(lines[i++]);
            if (!score || !attempts) return kFileBadData;
            table.Scores[r][c] = *score;
            table.Attempts[r][c] = *attempts;
        }
    }
    return table;
}

std::string ResultsFileText(const ResultTable& table) {
    const ResultPlane &scores = table.Scores, &attempts = table.Attempts;
    std::string text;
    for (int c = kFirstRun; c <= kLastRun; ++c) {
        for (int r = 0; r <= kLastResultRow; ++r) {
            text += NumberForm(scores[r][c]) + " \r\n";
            text += NumberForm(attempts[r][c]) + " \r\n";
        }
    }
    return text;
}

RunValues ColumnValues(const ResultTable& table, int column) {
    RunValues run;
    for (size_t row = 0; row <= kLastResultRow; ++row) {
        run.Scores[row] = table.Scores[row][static_cast<size_t>(column)];
        run.Attempts[row] = table.Attempts[row][static_cast<size_t>(column)];
    }
    return run;
}

int MergeRun(ResultTable& table, const RunValues& run, const std::optional<WrittenRun>& written) {
    int column = 0;
    if (written) {
        auto holdsIt = [&](int c) { return ColumnValues(table, c) == written->Values; };
        if (written->Column >= kFirstRun && written->Column <= kLastRun &&
            holdsIt(written->Column)) {
            column = written->Column;
        }
        for (int c = 1; c <= 5 && column == 0; ++c) {
            if (holdsIt(c)) column = c;
        }
    }
    if (column == 0) column = NewColumn(table);
    RunValues inUse = run;
    inUse.Scores[0] = 1;
    PutColumn(table, column, inUse);
    return column;
}

std::string ResultsFileBase(std::string_view pupilName) {
    std::string base;
    for (char c : pupilName.substr(0, kLongestFileBase)) {
        const char plain = PlainCapitalOf(static_cast<uint8_t>(c));
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        base += plain != 0 ? plain : (c >= 'a' && c <= 'z') ? AsciiUpper(c) : kept ? c : '_';
    }
    return base;
}

namespace {

// The base of the version before: the case of a name's letters kept, and
// of the accented letters only the nine small ones that a name could then
// be typed with made plain.
std::string CaseKeptFileBase(std::string_view pupilName) {
    constexpr std::string_view kPlainBefore =
        "\x82\x8A\x88\x85\x83\x93\x8C\x97\x87";  // é è ê à â ô î ù ç
    std::string base;
    for (char c : pupilName.substr(0, kLongestFileBase)) {
        const bool plain = kPlainBefore.find(c) != std::string_view::npos;
        const bool kept =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        base += plain ? PlainCapitalOf(static_cast<uint8_t>(c)) : kept ? c : '_';
    }
    return base;
}

}  // namespace

std::vector<std::string> EarlierFileBases(std::string_view pupilName) {
    const std::string own = ResultsFileBase(pupilName);
    std::vector<std::string> bases;
    for (std::string base : {CaseKeptFileBase(pupilName), SafeFileBase(pupilName)}) {
        const auto same = [&](const std::string& b) { return SameIgnoringCase(b, base); };
        if (!same(own) && std::none_of(bases.begin(), bases.end(), same)) bases.push_back(base);
    }
    return bases;
}

std::string SafeFileBase(std::string_view name) {
    std::string base(name.substr(0, 8));
    for (size_t i = 0; i < base.size(); ++i) {
        const auto c = static_cast<uint8_t>(base[i]);
        if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':' || (i == 0 && c == '.')) {
            base[i] = '_';
        }
    }
    return base;
}

ResultsFile FindResultsFile(const FileStore& files, std::string_view pupilName) {
    ResultsFile file;
    const std::string own = ResultsFileBase(pupilName);
    std::vector<std::string> variants = NewestFirst(files, own);
    if (!variants.empty()) {
        file.read = file.write = variants.front();
        file.older.assign(variants.begin() + 1, variants.end());
        return file;
    }
    file.write = own + ".BIL";
    for (const std::string& earlier : EarlierFileBases(pupilName)) {
        variants = NewestFirst(files, earlier);
        if (!variants.empty()) {
            file.read = variants.front();
            break;
        }
    }
    return file;
}

void LoadResults(const FileStore& files, std::string_view pupilName, PupilResults& results) {
    PupilResults r;
    r.ResultsDirty = results.ResultsDirty;
    const ResultsFile file = FindResultsFile(files, pupilName);
    if (!file.read.empty()) {
        const ReadResult<ResultTable> read =
            ReadFile(files, file.read, kResultsFileLimit, ReadResultsFile);
        if (read.ok()) {
            r.Scores = read->Scores;
            r.Attempts = read->Attempts;
        }
    }
    r.RunColumn = NewColumn(r);
    r.Scores[0][r.RunColumn] = 1;
    results = r;
}

int SaveResults(const FileStore& files, std::string_view pupilName, PupilResults& results) {
    const ResultsFile file = FindResultsFile(files, pupilName);
    ResultTable table;
    if (!file.read.empty()) {
        const ReadResult<ResultTable> read =
            ReadFile(files, file.read, kResultsFileLimit, ReadResultsFile);
        if (read.ok()) {
            table = *read;
        } else if (!ContentsLost(read.error())) {
            return read.error();  // a file it may not read is never replaced
        } else if (file.read == file.write && read.error() != kFileNotFound) {
            // The damaged file is kept beside the new one for whoever wants it.
            if (const int error = files.Rename(file.read, BackupName(file.read))) return error;
        }
    }
    const RunValues run = ColumnValues(results, results.RunColumn);
    const int column = MergeRun(table, run, results.Written);
    files.RemoveLeftTemporaries(file.write);
    if (const int error = files.WriteAtomic(file.write, ResultsFileText(table))) {
        return error;
    }
    // The copies whose names differ only in case are older: kept aside, so
    // that one file is read and written from now on (a failure leaves them,
    // and the newer file is still the one read).
    for (const auto& older : file.older) files.Rename(older, BackupName(older));
    results.Scores = table.Scores;
    results.Attempts = table.Attempts;
    results.RunColumn = static_cast<int16_t>(column);
    results.Written = WrittenRun{results.RunColumn, ColumnValues(table, column)};
    return kFileOk;
}

}  // namespace kamix
