/*
 * Writes journal entries as lines of fields separated by semicolons and reads them back, telling
 * why a line was refused. JournalLineReader gathers lines from pieces of any size and gives each
 * to ParseJournalLine, which splits the fields, undoes their quoting and checks them one by one;
 * good entries go to one callback, refused lines with their number and reason to the other. Inside
 * the program a pupil's name is in code page 437, in the file it is UTF-8, and the conversion
 * happens at this border.
 */
#include "records/journal.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "platform/cp437.h"
#include "records/subjects.h"

namespace kamix {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kRight = "juste";
constexpr std::string_view kWrong = "faux";

// The header's fields, in the file's order.
constexpr std::array<std::string_view, 10> kColumns = {
    "Date",     "Heure",    "Élève",  "Matière",  "Chapitre",
    "Exercice", "Résultat", "Essais", "Secondes", "Poste"};

// A spreadsheet takes a cell that starts with one of these for a formula to compute.
bool LooksLikeFormula(std::string_view field) {
    return !field.empty() &&
           (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@');
}

// The apostrophe goes on before the quoting: =A;1 becomes '=A;1 and is written "'=A;1" with its
// quotes. SplitFields undoes both in the reverse order.
std::string Field(std::string_view text) {
    std::string field = LooksLikeFormula(text) ? "'" + std::string(text) : std::string(text);
    if (field.find_first_of(";\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The line's fields, quotes undone; nothing when a quote is left open.
std::optional<std::vector<std::string>> SplitFields(std::string_view line) {
    // One field exists from the start, so n separators give n + 1 fields, empty ones included.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                fields.back() += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                // Inside quotes a doubled mark stands for one; the step past the second keeps it
                // from closing the field.
                fields.back() += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ';') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    if (quoted) return std::nullopt;
    for (std::string& field : fields) {
        // Only an apostrophe in front of a formula sign is taken off; one that begins an ordinary
        // text stays.
        if (field.size() > 1 && field[0] == '\'' && LooksLikeFormula(field.substr(1))) {
            field.erase(0, 1);
        }
    }
    return fields;
}

// A whole number of `digits` digits exactly (any number of them for 0),
// within [low, high].
std::optional<long> Number(std::string_view text, size_t digits, long low, long high) {
    // At most 9 characters, so the value fits even a 32-bit long.
    if (text.empty() || (digits != 0 && text.size() != digits) || text.size() > 9) {
        return std::nullopt;
    }
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the text: "12a" stops early and is refused.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

bool ParseDate(std::string_view text, JournalEntry& e) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    const auto y = Number(text.substr(0, 4), 4, 1980, 9999);
    const auto m = Number(text.substr(5, 2), 2, 1, 12);
    const auto d = Number(text.substr(8, 2), 2, 1, 31);
    if (!y || !m || !d) return false;
    // Set only once all three are good, so a refused date leaves the entry untouched.
    e.year = static_cast<int>(*y), e.month = static_cast<int>(*m), e.day = static_cast<int>(*d);
    return true;
}

bool ParseTime(std::string_view text, JournalEntry& e) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
    const auto h = Number(text.substr(0, 2), 2, 0, 23);
    const auto m = Number(text.substr(3, 2), 2, 0, 59);
    const auto s = Number(text.substr(6, 2), 2, 0, 59);
    if (!h || !m || !s) return false;
    e.hour = static_cast<int>(*h), e.minute = static_cast<int>(*m), e.second = static_cast<int>(*s);
    return true;
}

int SubjectOfTitle(std::string_view utf8) {
    for (int s = 1; s <= 3; ++s) {
        if (Utf8FromCp437(SubjectTableOf(s).title) == utf8) return s;
    }
    return 0;
}

// The first two names are enough: a header with other columns after them is still passed over.
bool IsHeader(const std::vector<std::string>& fields) {
    return !fields.empty() && fields[0] == kColumns[0] && fields.size() >= 2 &&
           fields[1] == kColumns[1];
}

std::optional<JournalEntry> Fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
}

}  // namespace

std::string JournalHeader() {
    std::string header(kByteOrderMark);
    for (size_t i = 0; i < kColumns.size(); ++i) {
        header += (i == 0 ? "" : ";") + std::string(kColumns[i]);
    }
    return header + "\r\n";
}

std::string JournalLine(const JournalEntry& e) {
    char when[32];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d;%02d:%02d:%02d", e.year, e.month, e.day,
                  e.hour, e.minute, e.second);
    const SubjectTable& subject = SubjectTableOf(e.subject);
    // Only the name and the computer are free text, so only they go through Field. Chapters count
    // from 1: chapter 3 is written "C".
    return std::string(when) + ";" + Field(Utf8FromCp437(e.pupil)) + ";" +
           Utf8FromCp437(subject.title) + ";" + static_cast<char>('A' + e.chapter - 1) + ";" +
           std::to_string(e.exercise) + ";" + std::string(e.right ? kRight : kWrong) + ";" +
           std::to_string(e.tries) + ";" + std::to_string(e.seconds) + ";" + Field(e.computer) +
           "\r\n";
}

// Three outcomes: an entry; nothing and an empty `why` for a blank line or a header, which is no
// fault; nothing and a reason for a line that cannot be used.
std::optional<JournalEntry> ParseJournalLine(std::string_view line, std::string* why) {
    if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        line.remove_prefix(kByteOrderMark.size());
    }
    // Cleared first: a reason left from another line would make a blank one look refused.
    if (why) why->clear();
    if (line.empty()) return std::nullopt;
    const auto fields = SplitFields(line);
    if (!fields) return Fail(why, "un guillemet n'y est pas refermé");
    if (IsHeader(*fields)) return std::nullopt;
    if (fields->size() != kColumns.size()) {
        return Fail(why, "elle n'a pas les 10 champs d'une ligne du journal");
    }
    const auto& f = *fields;
    JournalEntry e;
    if (!ParseDate(f[0], e)) return Fail(why, "sa date n'est pas de la forme AAAA-MM-JJ");
    if (!ParseTime(f[1], e)) return Fail(why, "son heure n'est pas de la forme HH:MM:SS");
    if (f[2].empty()) return Fail(why, "le nom de l'élève manque");
    e.pupil = Cp437FromUtf8(f[2]);
    e.subject = SubjectOfTitle(f[3]);
    if (e.subject == 0) return Fail(why, "sa matière n'est pas une matière de KAMIX");
    const int chapters = static_cast<int>(SubjectTableOf(e.subject).chapters.size());
    // With 4 chapters the letters run from A to D.
    if (f[4].size() != 1 || f[4][0] < 'A' || f[4][0] >= 'A' + chapters) {
        return Fail(why, "sa lettre de chapitre n'est pas un chapitre de la matière");
    }
    e.chapter = f[4][0] - 'A' + 1;
    const auto exercise = Number(f[5], 0, 1, 10);
    if (!exercise) return Fail(why, "son numéro d'exercice n'est pas entre 1 et 10");
    e.exercise = static_cast<int>(*exercise);
    if (f[6] != kRight && f[6] != kWrong) return Fail(why, "son résultat n'est ni juste ni faux");
    e.right = f[6] == kRight;
    const auto tries = Number(f[7], 0, 1, 99999);
    const auto seconds = Number(f[8], 0, 0, 99999999);
    if (!tries || !seconds) return Fail(why, "ses essais ou ses secondes ne sont pas des nombres");
    e.tries = static_cast<int>(*tries);
    e.seconds = *seconds;
    e.computer = f[9];
    return e;
}

JournalRead ReadJournal(std::string_view bytes) {
    JournalRead read;
    JournalLineReader reader([&](const JournalEntry& e) { read.entries.push_back(e); },
                             [&](const SkippedJournalLine& l) { read.skipped.push_back(l); });
    reader.Feed(bytes);
    // Without this, a last line that has no line end would be lost.
    reader.Finish();
    return read;
}

void JournalLineReader::Feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            pending_.append(bytes);
            return;
        }
        pending_.append(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
        // Done on the gathered line, not on the piece, so a CR LF cut between two pieces is still
        // one line end: "ab\r" then "\n" gives "ab".
        if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
        Line(pending_);
        // Line sees pending_ through a view, so it is emptied only afterwards.
        pending_.clear();
    }
}

void JournalLineReader::Finish() {
    if (!pending_.empty()) Line(pending_);
    pending_.clear();
}

void JournalLineReader::Line(std::string_view line) {
    // Counted before parsing, so headers and blank lines count too and the number is the line's
    // place in what was fed.
    ++number_;
    std::string why;
    if (const auto entry = ParseJournalLine(line, &why)) {
        take_(*entry);
    } else if (!why.empty()) {
        skip_({number_, why});
    }
}

}  // namespace kamix
