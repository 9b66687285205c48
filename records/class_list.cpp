/*
 * Reads class lists into names in code page 437, writes them back as text, and sorts names the
 * French way. Reading settles once whether the bytes are UTF-8, then takes each line through
 * trimming, conversion, the filters and the search for duplicates, and sorts what is kept. Sorting
 * turns each name into a key of three levels and compares the levels in turn. No state outlives a
 * call.
 */
#include "records/class_list.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/cp437.h"
#include "records/read_result.h"

namespace kamix {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The blank at the end counts: lines are trimmed first, so a bare "# Classe de" does not match and
// passes for a comment.
constexpr std::string_view kClassLine = "# Classe de ";
// Far more names than any class has: the chooser's list stays quick to use.
constexpr size_t kMostNames = 200;

// A letter of code page 437 with an accent (or a capital): the plain small
// letter it sorts as, its accent (0 none; the order of the accents is the
// order of this table's rows) and whether it is a capital.
struct Letter {
    uint8_t byte;
    char base;
    uint8_t accent;
    bool capital;
};
constexpr Letter kAccented[] = {
    {130, 'e', 1, false}, {144, 'e', 1, true},  {138, 'e', 2, false}, {136, 'e', 3, false},
    {137, 'e', 4, false}, {160, 'a', 1, false}, {133, 'a', 2, false}, {131, 'a', 3, false},
    {132, 'a', 4, false}, {142, 'a', 4, true},  {134, 'a', 5, false}, {143, 'a', 5, true},
    {135, 'c', 6, false}, {128, 'c', 6, true},  {161, 'i', 1, false}, {141, 'i', 2, false},
    {140, 'i', 3, false}, {139, 'i', 4, false}, {162, 'o', 1, false}, {149, 'o', 2, false},
    {147, 'o', 3, false}, {148, 'o', 4, false}, {153, 'o', 4, true},  {163, 'u', 1, false},
    {151, 'u', 2, false}, {150, 'u', 3, false}, {129, 'u', 4, false}, {154, 'u', 4, true},
    {152, 'y', 4, false}, {164, 'n', 7, false}, {165, 'n', 7, true},
};

// The three levels of comparison, one weight per letter at each.
struct SortKey {
    // The three grow in step, one entry each per letter; a key that is the start of another comes
    // first, as "Ann" before "Anna".
    std::vector<uint16_t> letters, accents, cases;
};

void AddLetter(SortKey& key, char base, uint8_t accent, bool capital) {
    key.letters.push_back(static_cast<uint16_t>(100 + (base - 'a')));
    key.accents.push_back(accent);
    key.cases.push_back(capital ? 1 : 0);
}

SortKey KeyOf(std::string_view name) {
    SortKey key;
    for (const char c : name) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte >= 'a' && byte <= 'z') {
            AddLetter(key, c, 0, false);
        } else if (byte >= 'A' && byte <= 'Z') {
            AddLetter(key, static_cast<char>(c - 'A' + 'a'), 0, true);
        } else if (byte == 145 || byte == 146) {  // æ, Æ: a then e
            // Two entries, so the name sorts as if spelled with "ae"; only the byte comparison in
            // FrenchLess tells the two spellings apart.
            AddLetter(key, 'a', 0, byte == 146);
            AddLetter(key, 'e', 0, byte == 146);
        } else if (const auto* l = std::find_if(std::begin(kAccented), std::end(kAccented),
                                                [&](const Letter& x) { return x.byte == byte; });
                   l != std::end(kAccented)) {
            AddLetter(key, l->base, l->accent, l->capital);
        } else {
            const bool separator = c == ' ' || c == '-' || c == '\'' || c == '.';
            const bool digit = c >= '0' && c <= '9';
            // Separators weigh 1, digits 10 to 19, letters 100 to 125 and the rest 300 and up, so
            // the groups never mix: "Jean Luc" comes before "Jeanne".
            key.letters.push_back(static_cast<uint16_t>(separator ? 1
                                                        : digit   ? 10 + (c - '0')
                                                                  : 300 + byte));
            key.accents.push_back(0);
            key.cases.push_back(0);
        }
    }
    return key;
}

// A text that decodes to U+FFFD anywhere is refused whole; the test for 0 bytes used also keeps
// the loop from running forever.
bool IsUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        char32_t cp = 0;
        const size_t used = DecodeUtf8(bytes, cp);
        if (used == 0 || cp == 0xFFFD) return false;
        bytes.remove_prefix(used);
    }
    return true;
}

std::string Trimmed(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return "";
    const size_t last = line.find_last_not_of(" \t");
    return std::string(line.substr(first, last - first + 1));
}

// Control characters have no place in a name shown on the screen.
bool Printable(std::string_view name) {
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<uint8_t>(c);
        return byte < 32 || byte == 127;
    });
}

}  // namespace

ClassList ReadClassList(std::string_view bytes) {
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    const bool utf8 = IsUtf8(bytes);
    ClassList list;
    bool first = true;
    for (const std::string& raw : SplitLines(bytes)) {
        const std::string line = Trimmed(raw);
        const std::string cp437 = utf8 ? Cp437FromUtf8(line) : line;
        if (first && line.starts_with(kClassLine)) {
            // The prefix is plain ASCII, one byte a character in both codes, so its length cuts
            // the converted line at the right place.
            list.className = Utf8FromCp437(Trimmed(cp437.substr(kClassLine.size())));
        }
        // Cleared even by a blank line: the class's line counts only as the very first.
        first = false;
        if (line.empty() || line[0] == '#' || !Printable(cp437)) continue;
        if (std::find(list.names.begin(), list.names.end(), cp437) != list.names.end()) continue;
        // The limit applies in the file's order, before sorting: a 201st distinct name is dropped
        // even if it would sort first.
        if (list.names.size() < kMostNames) list.names.push_back(cp437);
    }
    SortFrench(list.names);
    return list;
}

std::string ClassListText(const ClassList& list) {
    std::string text;
    if (!list.className.empty()) text += std::string(kClassLine) + list.className + "\r\n";
    for (const std::string& name : list.names) text += Utf8FromCp437(name) + "\r\n";
    return text;
}

std::string ClassListWithNames(std::string_view bytes, const std::vector<std::string>& names) {
    std::string text(bytes);
    // Without this the first new name would run on from an unfinished last line.
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += "\r\n";
    const bool utf8 = IsUtf8(bytes);
    for (const std::string& name : names) text += (utf8 ? Utf8FromCp437(name) : name) + "\r\n";
    return text;
}

std::optional<ClassList> LoadClassList(const FileStore& files) {
    const FileRead read = files.Read(kClassListFile, kSmallFileLimit);
    if (!read.ok()) return std::nullopt;
    ClassList list = ReadClassList(read.bytes);
    if (list.names.empty()) return std::nullopt;
    return list;
}

// Each level decides only when the one before is equal. "Zoe" comes before "zoé": the letters are
// the same, and the accents 0,0,0 against 0,0,1 settle it before the capital is looked at. The
// bytes come last, so two different names never tie.
bool FrenchLess(std::string_view a, std::string_view b) {
    const SortKey ka = KeyOf(a), kb = KeyOf(b);
    if (ka.letters != kb.letters) return ka.letters < kb.letters;
    if (ka.accents != kb.accents) return ka.accents < kb.accents;
    if (ka.cases != kb.cases) return ka.cases < kb.cases;
    return a < b;
}

void SortFrench(std::vector<std::string>& names) {
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return FrenchLess(a, b); });
}

}  // namespace kamix
