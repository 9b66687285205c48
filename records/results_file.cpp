#include "records/results_file.h"

#include <optional>

#include "platform/text.h"

namespace kamix {
namespace {

constexpr size_t kNumbers = 510;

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
void DropOldestRun(PupilResults& r) {
    for (int row = 0; row <= 50; ++row) {
        for (int c = 1; c <= 4; ++c) {
            r.Scores[row][c] = r.Scores[row][c + 1];
            r.Attempts[row][c] = r.Attempts[row][c + 1];
        }
        r.Scores[row][5] = r.Attempts[row][5] = 0;
    }
}

}  // namespace

ReadResult<ResultTable> ReadResultsFile(std::string_view bytes) {
    const auto lines = SplitLines(bytes);
    if (lines.size() < kNumbers) return kFileInputPastEnd;
    ResultTable table;
    size_t i = 0;
    for (int c = 1; c <= 5; ++c) {
        for (int r = 0; r <= 50; ++r) {
            const auto score = ParseStoredNumber(lines[i++]);
            const auto attempts = ParseStoredNumber(lines[i++]);
            if (!score || !attempts) return kFileBadData;
            table.Scores[r][c] = *score;
            table.Attempts[r][c] = *attempts;
        }
    }
    return table;
}

std::string ResultsFileText(const ResultPlane& scores, const ResultPlane& attempts) {
    std::string text;
    for (int c = 1; c <= 5; ++c) {
        for (int r = 0; r <= 50; ++r) {
            text += NumberForm(scores[r][c]) + " \r\n";
            text += NumberForm(attempts[r][c]) + " \r\n";
        }
    }
    return text;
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

void LoadResults(const FileStore& files, const std::string& pupilFile, PupilResults& results) {
    PupilResults r;
    r.ResultsDirty = results.ResultsDirty;
    const ReadResult<ResultTable> read = ReadFile(files, pupilFile + ".BIL", ReadResultsFile);
    if (read.ok()) {
        r.Scores = read->Scores;
        r.Attempts = read->Attempts;
    } else {
        r.FileDamaged = read.error() != kFileNotFound;
    }
    r.RunColumn = 0;
    for (int c = 1; c <= 5 && r.RunColumn == 0; ++c) {
        if (r.Scores[0][c] == 0) r.RunColumn = static_cast<int16_t>(c);
    }
    if (r.RunColumn == 0) {
        DropOldestRun(r);
        r.RunColumn = 5;
    }
    r.Scores[0][r.RunColumn] = 1;
    results = r;
}

int SaveResults(const FileStore& files, const std::string& pupilFile, PupilResults& results) {
    if (results.FileDamaged) {
        // The damaged file is kept beside the new one for whoever wants it.
        int error = files.Copy(pupilFile + ".BIL", pupilFile + ".BAK");
        if (error == kFileNotFound) error = 0;
        if (error != 0) return error;
        results.FileDamaged = false;
    }
    return files.WriteAtomic(pupilFile + ".bil", ResultsFileText(results.Scores, results.Attempts));
}

}  // namespace kamix
