// The class's journal, JOURNAL.CSV: one line for every exercise a pupil
// finished (not one played by itself while the program was idle), added
// when the run's results are saved, so that a teacher sees who worked when.
// Nothing of the program reads it back; the teacher's tools do.
//
// The file: UTF-8 with a byte-order mark, fields separated by ";", lines
// ended by CR LF, a French header line first. The fields:
//   Date      "2026-12-14"
//   Heure     "09:05:12"
//   Élève     the pupil's name
//   Matière   the subject's title: CALCUL, CALCUL MENTAL, LA CALCULATRICE
//   Chapitre  the chapter's letter, A..J
//   Exercice  1..10
//   Résultat  "juste" or "faux"
//   Essais    how many times the pupil did this exercise in this run (1 the
//             first time)
//   Secondes  the seconds spent on it, from its page to the verdict
//   Poste     the computer's name
// A field holding ";", a quote or a line break is quoted, its quotes
// doubled; one that a spreadsheet would take for a formula (starting with
// "=", "+", "-" or "@") is written after an apostrophe, which the reader
// takes away again. Lines are only ever appended: a damaged or foreign line
// stays in the file, and readers skip it and say which it was.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kamix {

struct JournalEntry {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    std::string pupil;  // code page 437, as the program names the pupil
    int subject = 1;    // 1..3
    int chapter = 1;    // 1..10
    int exercise = 1;   // 1..10
    bool right = false;
    int tries = 1;
    long seconds = 0;
    std::string computer;  // UTF-8
    bool operator==(const JournalEntry&) const = default;
};

inline constexpr const char* kJournalFile = "JOURNAL.CSV";

// What a new journal starts with: the byte-order mark and the header line.
std::string JournalHeader();

// One entry as its line, CR LF included.
std::string JournalLine(const JournalEntry& entry);

// One line (without its CR LF) read back; nothing for a line that is not an
// entry (the header, a damaged or foreign line). `why` then says, in French
// and UTF-8, what is wrong with it ("" for the header or an empty line).
std::optional<JournalEntry> ParseJournalLine(std::string_view line, std::string* why = nullptr);

// A line the readers left aside: its number (from 1) and why.
struct SkippedJournalLine {
    long number = 0;
    std::string reason;
};

struct JournalRead {
    std::vector<JournalEntry> entries;
    std::vector<SkippedJournalLine> skipped;
};

// The whole file's entries, in the file's order.
JournalRead ReadJournal(std::string_view bytes);

// Feeds a journal to `take` line by line, as its bytes arrive, so that a
// large file needs no more memory than its longest line.
class JournalLineReader {
public:
    using Take = std::function<void(const JournalEntry&)>;
    using Skip = std::function<void(const SkippedJournalLine&)>;
    JournalLineReader(Take take, Skip skip) : take_(std::move(take)), skip_(std::move(skip)) {}
    void Feed(std::string_view bytes);
    void Finish();  // the last line, when it has no line end

private:
    void Line(std::string_view line);
    Take take_;
    Skip skip_;
    std::string pending_;
    long number_ = 0;
};

}  // namespace kamix
