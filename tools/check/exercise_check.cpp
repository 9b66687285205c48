#include "tools/check/exercise_check.h"

#include <algorithm>
#include <memory>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/text.h"
#include "records/exercise_file.h"
#include "tools/check/course.h"
#include "tools/check/screen_fit.h"

namespace kamix::check {
namespace {

constexpr char kBlank = '\xB0';     // the ░ of a fill-in blank
constexpr char kFallback = '\xFE';  // the ■ that an unanswered blank receives

// Where the activities write the lines of an exercise.
constexpr Field kInstructionField{5, 5, 70};
constexpr Field kChoiceField{6, 3, 75};
constexpr Field kFillInField{4, 4, 74};
constexpr Field kCalculatorField{6, 3, 65};
constexpr Field kBottomField{0, 1, 80};
constexpr int kKeypadColumn = 57;      // the calculator's keypad covers rows 10 to 20 from here
constexpr int kLastStatementRow = 20;  // rows 21 to 23 hold the prompt, the verdict, the bottom
// A timed blank's countdown box covers columns 70 to 77 of rows 4 to 8, and
// instruction line i is written on row 4 + i: every instruction row meets it.
constexpr int kCountdownLeft = 70, kCountdownRight = 77;
// What a fill-in must say on the screen for a number of 1000 or more to be
// typed the way it is stored.
constexpr std::string_view kWithoutBlank = "sans espace";
// A timed box that runs out submits ■, not what was typed: the page must
// tell the pupil to press Entrée after each box ("entrée" in code page 437,
// as AsciiLower leaves its é, written in octal so the "e" ends the escape).
constexpr std::string_view kEnterKey = "entr\202e";
// A pupil of 7 needs Shift for each digit on an AZERTY keyboard: below this,
// even a known fact is often marked wrong.
constexpr int kShortestTimedBox = 10;

// A line the record cannot hold by chance: it shows that a section was
// left empty and would keep what the last exercise played put there.
constexpr const char* kUnset = "\x01unset";

std::string Quote(std::string_view cp437) {
    return "\"" + Utf8FromCp437(cp437) + "\"";
}

// The capitals of code page 437: A..Z and the accented ones (Ç Ä Å É Æ Ö Ü Ñ).
bool IsUpperLetter(char c) {
    constexpr std::string_view kAccentedCapitals = "\x80\x8E\x8F\x90\x92\x99\x9A\xA5";
    return (c >= 'A' && c <= 'Z') || kAccentedCapitals.find(c) != std::string_view::npos;
}

// A letter or a digit: what continues a word or a number (the accented
// letters of code page 437 are 128 to 165).
bool IsWordCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (u >= 128 && u <= 165);
}

// What follows a number of seconds: " s" as a word, or " seconde(s)".
bool IsSeconds(std::string_view rest) {
    if (rest.starts_with(" seconde")) return true;
    return rest.starts_with(" s") && (rest.size() == 2 || !IsWordCharacter(rest[2]));
}

// The first character that is not a blank, or 0.
char FirstNonBlank(std::string_view line) {
    const size_t at = line.find_first_not_of(' ');
    return at == std::string_view::npos ? '\0' : line[at];
}

// A proposition's line: its first non-blank character is the label, and the
// character after it does not continue it ("3." or "B)" but not "35" or "Bob").
bool StartsWithLabel(std::string_view line, char label) {
    const size_t at = line.find_first_not_of(' ');
    if (at == std::string_view::npos || line[at] != label) return false;
    if (at + 1 >= line.size()) return true;
    const char next = line[at + 1];
    return !(next >= '0' && next <= '9') && !(next >= 'A' && next <= 'Z') &&
           !(next >= 'a' && next <= 'z');
}

struct BlankRun {
    int line, position, length;
};

class ExerciseCheck {
public:
    ExerciseCheck(const std::string& file, int number, const ExerciseRecord& record, Faults& faults)
        : file_(file), number_(number), record_(record), faults_(faults) {}

    void Run() {
        Sections();
        ControlCharacters();
        Lines(record_.InstructionLines, record_.InstructionCount, kInstructionField,
              "instruction line");
        Lines(record_.BottomLines, record_.BottomCount, kBottomField, "bottom line");
        if (record_.ExerciseType == ExerciseType::kTimedFillIn) {
            Countdown();
            TimedPage();
        }
        switch (record_.ExerciseType) {
            case ExerciseType::kNumberedChoice:
                Choice(false);
                break;
            case ExerciseType::kLetteredChoice:
                Choice(true);
                break;
            case ExerciseType::kCalculator:
                Calculator();
                break;
            case ExerciseType::kTimedFillIn:
            case ExerciseType::kFillIn:
                FillIn();
                break;
            case ExerciseType::kFreeUse:
                Add("type 5 is the calculator's free use, which has no question; use 1, 2, 3, 7 "
                    "or 8");
                break;
            default:
                Add("unknown type " + std::to_string(TypeNumber(record_.ExerciseType)) +
                    "; the types are 1, 2, 3, 7 and 8");
                break;
        }
    }

private:
    void Add(const std::string& reason) {
        faults_.Add(file_, "exercise " + std::to_string(number_), reason);
    }

    template <size_t N>
    static bool Holds(const std::array<std::string, N>& lines, int count, std::string_view what) {
        for (int i = 1; i <= count && i < static_cast<int>(N); ++i) {
            if (lines[i] == what) return true;
        }
        return false;
    }

    // Sections that no block up to this one filled.
    void Sections() {
        auto unset = [&](const char* what) {
            Add(std::string("has no ") + what +
                " and no exercise before it in the file has any: "
                "it would show those of the last exercise played");
        };
        if (Holds(record_.InstructionLines, record_.InstructionCount, kUnset))
            unset("instruction lines");
        if (Holds(record_.StatementLines, record_.StatementCount, kUnset)) unset("statement lines");
        if (Holds(record_.BottomLines, record_.BottomCount, kUnset)) unset("bottom lines");
    }

    void ControlCharacters() {
        auto scan = [&](const std::string& line, const std::string& what) {
            for (char c : line) {
                if (static_cast<unsigned char>(c) < 32 && line != kUnset) {
                    Add(what + " holds a control character (code " +
                        std::to_string(static_cast<unsigned char>(c)) + ")");
                    return;
                }
            }
        };
        for (int i = 1; i <= record_.InstructionCount; ++i)
            scan(record_.InstructionLines[i], "an instruction line");
        for (int i = 1; i <= record_.StatementCount; ++i)
            scan(record_.StatementLines[i], "a statement line");
        for (int i = 1; i <= record_.BottomCount; ++i)
            scan(record_.BottomLines[i], "a bottom line");
    }

    template <size_t N>
    void Lines(const std::array<std::string, N>& lines, int count, const Field& field,
               const std::string& what) {
        for (int i = 1; i <= count; ++i) {
            const int last = LastTextColumn(field, lines[i]);
            if (last > field.LastColumn()) {
                Add(what + " " + std::to_string(i) + " " + Quote(lines[i]) + " runs to column " +
                    std::to_string(last) + ", past its field (columns " +
                    std::to_string(field.left) + " to " + std::to_string(field.LastColumn()) + ")");
            }
        }
    }

    void Countdown() {
        for (int i = 1; i <= record_.InstructionCount; ++i) {
            const std::string& line = record_.InstructionLines[i];
            const int last = LastTextColumn(kInstructionField, line);
            // A line past its field is reported with the instruction lines.
            if (last < kCountdownLeft || last > kInstructionField.LastColumn()) continue;
            Add("instruction line " + std::to_string(i) + " " + Quote(line) + " runs to column " +
                std::to_string(last) + ", under the countdown box of a timed exercise (columns " +
                std::to_string(kCountdownLeft) + " to " + std::to_string(kCountdownRight) +
                " of rows 4 to 8); end it by column " + std::to_string(kCountdownLeft - 1));
        }
    }

    template <size_t N>
    static bool AnyLineSays(const std::array<std::string, N>& lines, int count,
                            std::string_view what) {
        for (int i = 1; i <= count && i < static_cast<int>(N); ++i) {
            if (AsciiLower(lines[static_cast<size_t>(i)]).find(what) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // What a timed page owes a pupil: to be told how a box is handed in, and
    // time enough to hand it in.
    void TimedPage() {
        if (!AnyLineSays(record_.InstructionLines, record_.InstructionCount, kEnterKey) &&
            !AnyLineSays(record_.StatementLines, record_.StatementCount, kEnterKey) &&
            !AnyLineSays(record_.BottomLines, record_.BottomCount, kEnterKey)) {
            Add("is timed but its page does not say to press Entrée after each box: a box "
                "whose time runs out receives \"■\" and is marked wrong, even with the right "
                "answer typed in it");
        }
        if (record_.TimeLimit >= 1 && record_.TimeLimit < kShortestTimedBox) {
            Add("gives " + std::to_string(record_.TimeLimit) +
                " s for each box; a timed box needs " + std::to_string(kShortestTimedBox) +
                " s at least, for a pupil who types each digit with Shift");
        }
    }

    void StatementRows(int lastRow, const std::string& why) {
        const int last = 9 + record_.StatementCount;
        if (last > lastRow) {
            Add("its " + std::to_string(record_.StatementCount) + " statement lines reach row " +
                std::to_string(last) + "; " + why);
        }
    }

    void Choice(bool letters) {
        Lines(record_.StatementLines, record_.StatementCount, kChoiceField, "statement line");
        StatementRows(kLastStatementRow, "row 21 holds the answer prompt");
        if (record_.StatementCount == 0) return;
        const char limit = FirstNonBlank(record_.StatementLines[record_.StatementCount]);
        if (!letters) {
            const int n = (limit >= '0' && limit <= '9') ? limit - '0' : 0;
            if (n < 2) {
                Add("its last statement line " +
                    Quote(record_.StatementLines[record_.StatementCount]) +
                    " must start with the number of the last proposition (2 to 9)");
                return;
            }
            const int expected = record_.ExpectedNumber();
            if (expected < 1 || expected > n) {
                Add("the expected answer " + std::to_string(expected) + " is outside 1.." +
                    std::to_string(n) + ", the range its last statement line announces");
            }
            for (char label = '1'; label < '1' + n; ++label) Proposition(label);
            return;
        }
        if (limit < 'B' || limit > 'Z') {
            Add("its last statement line " + Quote(record_.StatementLines[record_.StatementCount]) +
                " must start with the capital letter of the last proposition");
            return;
        }
        const std::string& expected = record_.ExpectedTexts[1];
        if (expected.size() != 1 || expected[0] < 'A' || expected[0] > limit) {
            Add("the expected answer " + Quote(expected) + " is not a capital letter in A.." +
                std::string(1, limit) + ", the range its last statement line announces");
        }
        for (char label = 'A'; label <= limit; ++label) Proposition(label);
    }

    void Proposition(char label) {
        for (int i = 1; i <= record_.StatementCount; ++i) {
            if (StartsWithLabel(record_.StatementLines[i], label)) return;
        }
        Add("no statement line starts with the proposition " + std::string(1, label) +
            ", though the last one announces it");
    }

    void Calculator() {
        Lines(record_.StatementLines, record_.StatementCount, kCalculatorField, "statement line");
        for (int i = 1; i <= record_.StatementCount; ++i) {
            const int last = LastTextColumn(kCalculatorField, record_.StatementLines[i]);
            if (last >= kKeypadColumn && last <= kCalculatorField.LastColumn()) {
                Add("statement line " + std::to_string(i) + " " + Quote(record_.StatementLines[i]) +
                    " runs to column " + std::to_string(last) + ", under the keypad (from column " +
                    std::to_string(kKeypadColumn) + ")");
            }
        }
        // The tape label and the tape come on the two rows after the statement.
        const int tapeRow = record_.StatementCount + 11;
        if (tapeRow > kLastStatementRow) {
            Add("its " + std::to_string(record_.StatementCount) +
                " statement lines put the tape on row " + std::to_string(tapeRow) +
                ", into the messages and bottom lines of rows 21 to 23 (9 lines at most)");
        }
        const int expected = record_.ExpectedNumber();
        if (expected >= 32764) {
            Add("the expected answer " + std::to_string(expected) +
                " cannot be reached: the calculator gives 0 for 32764 and more");
        }
    }

    std::vector<BlankRun> Blanks() const {
        std::vector<BlankRun> runs;
        for (int i = 1; i <= record_.StatementCount; ++i) {
            const std::string& line = record_.StatementLines[i];
            for (size_t at = line.find(kBlank); at != std::string::npos;) {
                const size_t end = line.find_first_not_of(kBlank, at);
                const size_t stop = end == std::string::npos ? line.size() : end;
                runs.push_back({i, static_cast<int>(at) + 1, static_cast<int>(stop - at)});
                at = end == std::string::npos ? end : line.find(kBlank, end);
            }
        }
        return runs;
    }

    void FillIn() {
        Lines(record_.StatementLines, record_.StatementCount, kFillInField, "statement line");
        StatementRows(kLastStatementRow, "rows 21 to 23 hold the messages");
        if (record_.ExerciseType == ExerciseType::kTimedFillIn &&
            (record_.TimeLimit < 1 || record_.TimeLimit > 99)) {
            Add("type 7 needs a time limit of 1 to 99 seconds; it has " +
                std::to_string(record_.TimeLimit));
        }
        const auto runs = Blanks();
        for (int i = 1; i <= record_.StatementCount; ++i) {
            const std::string& line = record_.StatementLines[i];
            if (line.find(kBlank) == std::string::npos) continue;
            // The blanks' columns are taken from the text as it stands, and the
            // close-up prints the rest of the line character by character.
            if (line.front() == '\\') {
                Add("statement line " + std::to_string(i) + " " + Quote(line) +
                    " holds a blank and must not start with \"\\\": the blank would not be where "
                    "the answer is typed");
            } else if (line.find_first_of("@#") != std::string::npos) {
                Add("statement line " + std::to_string(i) + " " + Quote(line) +
                    " holds a blank and mark-up (\"@\" or \"#\"): the blank would not be where "
                    "the answer is typed");
            }
        }
        if (static_cast<int>(runs.size()) != record_.AnswerCount) {
            Add("its statement holds " + std::to_string(runs.size()) + " blanks but " +
                std::to_string(record_.AnswerCount) + " expected texts");
        }
        if (runs.size() > 10) Add("a fill-in holds 10 blanks at most");
        const size_t n =
            std::min<size_t>({runs.size(), static_cast<size_t>(record_.AnswerCount), 10});
        for (size_t k = 1; k <= n; ++k) Expected(static_cast<int>(k), runs[k - 1]);
    }

    void Expected(int k, const BlankRun& run) {
        std::string_view text = record_.ExpectedTexts[static_cast<size_t>(k)];
        if (!text.empty() && text.front() == '\\') text.remove_prefix(1);  // an in-place blank
        const std::string name = "the expected text " + std::to_string(k) + " " + Quote(text);
        if (text.empty()) {
            Add("the expected text " + std::to_string(k) + " is empty; no answer can match it");
            return;
        }
        if (static_cast<int>(text.size()) > run.length) {
            Add(name + " is longer than its blank (" + std::to_string(run.length) +
                " cells on statement line " + std::to_string(run.line) + ")");
        }
        if (text.front() == ' ' || text.back() == ' ') {
            Add(name + " starts or ends with a blank, which the answer field drops");
        }
        if (text.find_first_of(std::string{kBlank, kFallback}) != std::string_view::npos) {
            Add(name + " holds the blank or fallback sign, which no answer can match");
        }
        if (IsUpperLetter(text.front()) && !(text.front() >= 'A' && text.front() <= 'Z')) {
            Add(name +
                " starts with an accented capital, which the answer's case rule cannot "
                "match; write it in small letters");
        }
        if (std::any_of(text.begin() + 1, text.end(), IsUpperLetter)) {
            Add(name +
                " has a capital after its first letter; answers are turned to small "
                "letters, so it could never match");
        }
        DigitGroups(name, run, text);
        GivenAway(name, text);
    }

    // A blank whose answer stands, as a word or a number of its own, in the
    // instruction or the bottom lines: the pupil copies it instead of finding
    // it. A sign chosen among those the page lists ("<, > ou =") is not given
    // away, nor is a number of seconds, which is the time a box allows.
    void GivenAway(const std::string& name, std::string_view text) {
        if (std::none_of(text.begin(), text.end(), IsWordCharacter)) return;
        const std::string answer = AsciiLower(text);
        auto written = [&](const std::string& line) {
            const std::string lower = AsciiLower(line);
            for (size_t at = lower.find(answer); at != std::string::npos;
                 at = lower.find(answer, at + 1)) {
                const size_t end = at + answer.size();
                const bool before = at > 0 && IsWordCharacter(lower[at - 1]);
                const bool after = end < lower.size() && IsWordCharacter(lower[end]);
                if (!before && !after && !IsSeconds(std::string_view(lower).substr(end))) {
                    return true;
                }
            }
            return false;
        };
        for (int i = 1; i <= record_.InstructionCount; ++i) {
            if (written(record_.InstructionLines[static_cast<size_t>(i)])) {
                Add(name + " is written in instruction line " + std::to_string(i) + " " +
                    Quote(record_.InstructionLines[static_cast<size_t>(i)]) +
                    ": the pupil can copy it");
            }
        }
        for (int i = 1; i <= record_.BottomCount; ++i) {
            if (written(record_.BottomLines[static_cast<size_t>(i)])) {
                Add(name + " is written in bottom line " + std::to_string(i) + " " +
                    Quote(record_.BottomLines[static_cast<size_t>(i)]) + ": the pupil can copy it");
            }
        }
    }

    // From 1000 on, a French pupil writes a number in groups of three digits
    // ("1 000"). The answer is compared with the expected text as it stands,
    // so the expected text holds the digits alone and the screen asks for
    // them "sans espace", in the instruction or on the blank's own line.
    void DigitGroups(const std::string& name, const BlankRun& run, std::string_view text) {
        std::string digits;
        for (char c : text) {
            if (c >= '0' && c <= '9') {
                digits += c;
            } else if (c != ' ') {
                return;  // not a number
            }
        }
        if (digits.size() < 4 || digits.front() == '0') return;
        if (text.find(' ') != std::string_view::npos) {
            Add(name + " holds a blank between digit groups; a pupil who types " + digits +
                " would be marked wrong: store " + digits + " and say \"" +
                std::string(kWithoutBlank) + "\" on the screen");
            return;
        }
        if (SaysWithoutBlank(run.line)) return;
        std::string grouped = digits;
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
            grouped.insert(static_cast<size_t>(at), " ");
        }
        const std::string why =
            static_cast<int>(grouped.size()) > run.length
                ? "its " + std::to_string(run.length) + "-cell blank has no room for it"
                : "it would be marked wrong";
        Add(name + " is a number that a French pupil may write \"" + grouped + "\"; " + why +
            ": say \"" + std::string(kWithoutBlank) +
            "\" in the instruction or on the blank's line (statement line " +
            std::to_string(run.line) + ")");
    }

    bool SaysWithoutBlank(int statementLine) const {
        auto says = [](const std::string& line) {
            return AsciiLower(line).find(kWithoutBlank) != std::string::npos;
        };
        for (int i = 1; i <= record_.InstructionCount; ++i) {
            if (says(record_.InstructionLines[i])) return true;
        }
        return says(record_.StatementLines[static_cast<size_t>(statementLine)]);
    }

    std::string file_;
    int number_;
    const ExerciseRecord& record_;
    Faults& faults_;
};

// Marks every section of a fresh record as unset.
ExerciseRecord UnsetRecord() {
    ExerciseRecord r;
    r.InstructionLines[1] = r.StatementLines[1] = r.BottomLines[1] = kUnset;
    r.InstructionCount = r.StatementCount = r.BottomCount = 1;
    return r;
}

int CountBlocks(const std::string& bytes) {
    const auto lines = SplitLines(bytes);
    return static_cast<int>(std::count(lines.begin(), lines.end(), "$E"));
}

}  // namespace

std::vector<ExerciseSummary> CheckExerciseFile(const std::string& name, const std::string& bytes,
                                               Faults& faults) {
    std::vector<ExerciseSummary> summary;
    const int blocks = CountBlocks(bytes);
    // A missing number is reported with its exercise; more blocks than ten
    // means a number used twice or a block the program never reaches.
    if (blocks > kExercisesPerFile) {
        faults.Add(name, "",
                   "holds " + std::to_string(blocks) +
                       " exercise blocks (lines \"$E\"); it must hold exercises 1 to 10 "
                       "once each");
    }
    for (int n = 1; n <= kExercisesPerFile; ++n) {
        const ReadResult<ExerciseRecord> read = ReadExerciseRecord(bytes, n, UnsetRecord());
        if (!read.ok()) {
            faults.Add(name, "exercise " + std::to_string(n),
                       "is missing: no block carries its number (random practice draws any of 1 "
                       "to 10)");
            continue;
        }
        ExerciseCheck(name, n, *read, faults).Run();
        summary.push_back({n, TypeNumber(read->ExerciseType), read->AnswerCount, read->TimeLimit,
                           read->StatementCount > 0 ? read->StatementLines[1] : ""});
    }
    return summary;
}

}  // namespace kamix::check
