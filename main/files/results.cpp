/*
 * Moves a pupil's scores and attempts between the file and two tables of 51 rows by 5 columns, one
 * column per run. LoadResults comes first: it fills the tables, settles RunColumn for this run and
 * notes in ResultsFileDamaged whether the old file needs a copy. SaveResultsAndRoster acts on that
 * note before it writes, and ResultsFileText must keep the order that ReadResultsFile expects.
 */
#include "main/files/results.h"

#include <optional>

#include "main/files/roster.h"
#include "toolkit/places.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace kamix {
namespace {

// 5 runs x 51 rows x 2 numbers (score, attempts) = 510 lines.
constexpr int kNumbers = 510;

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
    // Six digits at most after the sign, so the sum below stays under 1000000 and cannot overflow
    // a long.
    if (text.empty() || text.size() > 6) return std::nullopt;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // The sign goes on before the range test: -32768 passes, 32768 does not.
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return std::nullopt;
    return static_cast<int16_t>(value);
}

// Reads the file into the two planes; false when it is missing or damaged.
bool ReadResultsFile(Globals& g, const std::vector<std::string>& lines) {
    if (lines.size() < kNumbers) return false;
    size_t i = 0;
    for (int c = 1; c <= 5; ++c) {
        for (int r = 0; r <= 50; ++r) {
            const auto score = ParseStoredNumber(lines[i++]);
            const auto attempts = ParseStoredNumber(lines[i++]);
            // Values already read stay in the tables here; LoadResults clears them on false.
            if (!score || !attempts) return false;
            g.Scores[r][c] = *score;
            g.Attempts[r][c] = *attempts;
        }
    }
    return true;
}

void ClearRuns(Globals& g) {
    for (int r = 0; r <= 50; ++r) {
        for (int c = 1; c <= 5; ++c) g.Scores[r][c] = g.Attempts[r][c] = 0;
    }
}

}  // namespace

std::string SafeFileBase(std::string_view name) {
    std::string base(name.substr(0, 8));
    for (size_t i = 0; i < base.size(); ++i) {
        // Unsigned, so that bytes from 128 up are not taken for control characters. "../ab"
        // becomes "_._ab".
        const auto c = static_cast<uint8_t>(base[i]);
        if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':' || (i == 0 && c == '.')) {
            base[i] = '_';
        }
    }
    return base;
}

void LoadResults(Globals& g) {
    g.PassCount.fill(0);
    const FileRead file = g.platform.Files().Read(g.PupilFile + ".BIL");
    g.ResultsFileDamaged = false;
    if (!file.ok() || !ReadResultsFile(g, SplitLines(file.bytes))) {
        g.ResultsFileDamaged = file.ok() || file.error != kFileNotFound;
        ClearRuns(g);
    }
    g.RunColumn = 0;
    // Row 0 marks a column as used: with marks 1 1 0 0 0 this run gets column 3.
    for (int c = 1; c <= 5 && g.RunColumn == 0; ++c) {
        if (g.Scores[0][c] == 0) g.RunColumn = static_cast<int16_t>(c);
    }
    if (g.RunColumn == 0) {
        // Five runs kept already: the oldest goes, the others move left.
        for (int r = 0; r <= 50; ++r) {
            // Upward from column 1, so each value is copied before it is overwritten.
            for (int c = 1; c <= 4; ++c) {
                g.Scores[r][c] = g.Scores[r][c + 1];
                g.Attempts[r][c] = g.Attempts[r][c + 1];
            }
            g.Scores[r][5] = g.Attempts[r][5] = 0;
        }
        g.RunColumn = 5;
    }
    g.Scores[0][g.RunColumn] = 1;
}

std::string ResultsFileText(const Globals& g) {
    std::string text;
    for (int c = 1; c <= 5; ++c) {
        for (int r = 0; r <= 50; ++r) {
            text += NumberForm(g.Scores[r][c]) + " \r\n";
            text += NumberForm(g.Attempts[r][c]) + " \r\n";
        }
    }
    return text;
}

void SaveResultsAndRoster(Globals& g) {
    if (g.ResultsDirty == 0) return;
    const auto& files = g.platform.Files();
    int error = 0;
    if (g.ResultsFileDamaged) {
        // The damaged file is kept beside the new one for whoever wants it.
        error = files.Copy(g.PupilFile + ".BIL", g.PupilFile + ".BAK");
        if (error == kFileNotFound) error = 0;
        // Cleared once the copy is made, so a later save does not make it again from the new
        // results.
        if (error == 0) g.ResultsFileDamaged = false;
    }
    // After a failed copy nothing is written, neither results nor roster.
    if (error == 0) error = files.WriteAtomic(g.PupilFile + ".bil", ResultsFileText(g));
    if (error == 0) error = SaveRoster(g);
    if (error == 0) return;
    ClearScreen(g, 7, 0);
    ConsoleLine(g, g.TextBank[65], 7, 0);
    ConsoleLine(g, g.TextBank[66], 7, 0);
    throw FatalEnd{};
}

}  // namespace kamix
