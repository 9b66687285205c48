#include "exercises/spoken_drawing.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace kamix {
namespace {

constexpr char kBlankCell = '\xB0';  // ░
constexpr size_t kMostBlanks = 10;

// The box-drawing characters the course draws with.
constexpr char kHorizontal = '\xC4';  // ─
constexpr char kVertical = '\xB3';    // │
constexpr char kLeftEnd = '\xC0';     // └
constexpr char kRightEnd = '\xD9';    // ┘
constexpr char kJoinDown = '\xC2';    // ┬
constexpr char kJoinUp = '\xC1';      // ┴
constexpr char kCross = '\xC5';       // ┼
constexpr char kTopLeft = '\xDA';     // ┌
constexpr char kArrowHead = '\xAF';   // »

char At(const std::string& line, size_t column) {
    return column < line.size() ? line[column] : ' ';
}

bool IsBox(char c) {
    const auto b = static_cast<uint8_t>(c);
    return b >= 0xB3 && b <= 0xDA;
}

// A line drawn rather than written: box characters, slopes, a dotted grid,
// a pointer under a number line. A chain of arrows is a calculation.
bool IsWritten(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           c == kBlankCell;
}

// "A. 3/4": the line of a choice, never part of a drawing.
bool IsChoice(std::string_view line) {
    const size_t at = line.find_first_not_of(' ');
    return at != std::string_view::npos && at + 2 < line.size() && IsWritten(line[at]) &&
           line[at + 1] == '.' && line[at + 2] == ' ';
}

bool IsDrawn(std::string_view line) {
    if (line.find(kArrowHead) != std::string_view::npos || IsChoice(line)) return false;
    if (line.starts_with('\\')) line.remove_prefix(1);  // mark-up, not a slope
    for (size_t k = 0; k < line.size(); ++k) {
        const char c = line[k];
        // A slope, but not the bar of a fraction "3/4".
        const bool slope = (c == '/' || c == '\\') && !(k > 0 && IsWritten(line[k - 1])) &&
                           !(k + 1 < line.size() && IsWritten(line[k + 1]));
        if (IsBox(c) || slope || c == '^' || c == '\xFA' || c == '\xF9') return true;
    }
    return false;
}

// The words of a line, split at blanks.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    for (size_t at = line.find_first_not_of(' '); at != std::string_view::npos;) {
        const size_t end = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, end - at));
        at = line.find_first_not_of(' ', end);
    }
    return words;
}

// The labels of a drawing: names and numbers in columns, "A   B   C",
// "chat  chien  lapin", or a short one alone, as the sum under a tree.
bool IsLabelRow(std::string_view line) {
    if (IsChoice(line)) return false;
    const std::vector<std::string_view> words = Words(line);
    if (words.size() == 1) return words[0].size() <= 3;
    for (size_t k = 1; k < words.size(); ++k) {
        // Apart by two blanks at least: "A   B   C", not "1. 3" nor a sentence.
        if (words[k].data() - (words[k - 1].data() + words[k - 1].size()) < 2) return false;
    }
    return words.size() > 1;
}

bool HoldsBlank(std::string_view line) {
    return line.find(kBlankCell) != std::string_view::npos;
}

bool HasWord(std::span<const std::string> lines, int first, int last, size_t letters) {
    for (int i = first; i <= last; ++i) {
        size_t run = 0;
        for (char c : lines[static_cast<size_t>(i)]) {
            const auto b = static_cast<uint8_t>(c);  // a small letter, accented ones too
            const bool letter = (c >= 'a' && c <= 'z') || (b >= 0x80 && b <= 0xA5);
            run = letter ? run + 1 : 0;
            if (run >= letters) return true;
        }
    }
    return false;
}

bool Holds(std::span<const std::string> lines, int first, int last, char c) {
    for (int i = first; i <= last; ++i) {
        if (lines[static_cast<size_t>(i)].find(c) != std::string::npos) return true;
    }
    return false;
}

// └───┬───┘ on one line: the branch of a tree.
bool HasBranch(std::span<const std::string> lines, int first, int last) {
    for (int i = first; i <= last; ++i) {
        const std::string& line = lines[static_cast<size_t>(i)];
        const size_t end = line.find(kLeftEnd);
        if (end != std::string::npos && line.find(kJoinDown, end) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// How a drawing is named: a grid of boxes, a table with words in it, a tree
// of additions, any other figure.
std::string_view DrawingSentence(std::span<const std::string> lines, int first, int last) {
    if (Holds(lines, first, last, kCross) && Holds(lines, first, last, kTopLeft)) {
        return HasWord(lines, first, last, 3) ? "Regarde le tableau." : "Regarde la grille.";
    }
    if (Holds(lines, first, last, kCross)) return "Regarde la ligne graduée.";
    if (HasBranch(lines, first, last) && !Holds(lines, first, last, kTopLeft)) {
        return "Regarde l'arbre.";
    }
    return "Regarde le dessin.";
}

// ---- The blank's own calculation ---------------------------------------------

// In an addition tree, the value above `column`, up from `line` along │.
std::string ValueAbove(const BlankStatement& s, int line, size_t column) {
    for (; line >= 1; --line) {
        if (At(s.Written(line), column) == kVertical) continue;
        return s.ValueAt(line, column);
    }
    return "";
}
std::string ValueBelow(const BlankStatement& s, int line, size_t column) {
    for (; line <= s.LineCount(); ++line) {
        if (At(s.Written(line), column) == kVertical) continue;
        return s.ValueAt(line, column);
    }
    return "";
}

// The ends of the tree branch through `column` of `line`: └───┬───┘.
struct Branch {
    size_t left, join, right;
};
std::optional<Branch> BranchThrough(const std::string& line, size_t column) {
    const auto onBranch = [&](size_t c) {
        const char ch = At(line, c);
        return ch == kHorizontal || ch == kJoinDown || ch == kJoinUp || ch == kLeftEnd ||
               ch == kRightEnd;
    };
    if (!onBranch(column)) return std::nullopt;
    size_t left = column, right = column;
    while (left > 0 && At(line, left) != kLeftEnd && onBranch(left - 1)) --left;
    while (At(line, right) != kRightEnd && onBranch(right + 1)) ++right;
    if (At(line, left) != kLeftEnd || At(line, right) != kRightEnd) return std::nullopt;
    size_t join = left;
    while (join < right && At(line, join) != kJoinDown) ++join;
    if (join == right) return std::nullopt;
    return Branch{left, join, right};
}

// The first column of `line` within the blank's columns (one more each
// side) where `found` holds.
template <typename Found>
std::optional<size_t> ColumnUnder(const std::string& line, const StatementBlank& b, Found found) {
    for (size_t c = b.at > 0 ? b.at - 1 : 0; c <= b.at + b.length; ++c) {
        if (found(At(line, c))) return c;
    }
    return std::nullopt;
}

std::string Blank(const StatementBlank& b) {
    return std::string(b.length, kBlankCell);
}

// A blank under a branch is the sum of the two values above its ends; a
// blank above one end is what the other end's value is added to.
std::optional<BlankQuestion> TreeQuestion(const BlankStatement& s, const StatementBlank& b) {
    if (b.line > 1) {
        const std::string& above = s.Written(b.line - 1);
        const auto join = ColumnUnder(above, b, [](char c) { return c == kJoinDown; });
        if (const auto branch = join ? BranchThrough(above, *join) : std::nullopt) {
            const std::string left = ValueAbove(s, b.line - 2, branch->left);
            const std::string right = ValueAbove(s, b.line - 2, branch->right);
            if (!left.empty() && !right.empty()) {
                return BlankQuestion{left + " + " + right + " = " + Blank(b), 0, 0};
            }
        }
    }
    if (b.line < s.LineCount()) {
        const std::string& below = s.Written(b.line + 1);
        const auto end =
            ColumnUnder(below, b, [](char c) { return c == kLeftEnd || c == kRightEnd; });
        if (const auto branch = end ? BranchThrough(below, *end) : std::nullopt) {
            const bool left = At(below, *end) == kLeftEnd;
            const std::string other = ValueAbove(s, b.line, left ? branch->right : branch->left);
            const std::string sum = ValueBelow(s, b.line + 2, branch->join);
            if (other.empty() || sum.empty()) return std::nullopt;
            return BlankQuestion{
                (left ? Blank(b) + " + " + other : other + " + " + Blank(b)) + " = " + sum, 0, 0};
        }
    }
    return std::nullopt;
}

// "  + 235": a number of a column sum, and its sign.
std::optional<std::pair<char, std::string>> ColumnNumber(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty() || words.size() > 2) return std::nullopt;
    const std::string_view number = words.back();
    if (number.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    if (words.size() == 1) return std::pair{'\0', std::string(number)};
    if (words[0].size() != 1 ||
        std::string_view("+-x").find(words[0][0]) == std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{words[0][0], std::string(number)};
}

bool IsRule(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    return words.size() == 1 && words[0].size() >= 2 &&
           words[0].find_first_not_of("\xC4-_") == std::string_view::npos;
}

// A column sum ends in a line of blanks under a rule: said as one line.
std::optional<BlankQuestion> ColumnQuestion(const BlankStatement& s, const StatementBlank& b) {
    const std::vector<std::string_view> result = Words(s.Written(b.line));
    if (b.line < 3 || result.size() != 1 || !IsRule(s.Written(b.line - 1))) return std::nullopt;
    std::string said;
    int top = b.line - 2;
    for (; top >= 1; --top) {
        const auto number = ColumnNumber(s.Written(top));
        if (!number) break;
        said = (number->first != '\0' ? std::string(" ") + number->first + " " : "") +
               number->second + said;
        if (number->first == '\0') break;
    }
    if (top < 1 || top >= b.line - 2 || said.find(' ') == std::string::npos) return std::nullopt;
    return BlankQuestion{said + " = " + Blank(b), top, b.line};
}

// "6 ──+ 4──» ░░ ──x 2──» ░░": the step that leads to the blank, from the
// value before its arrow.
std::optional<BlankQuestion> ArrowQuestion(const BlankStatement& s, const StatementBlank& b) {
    const std::string& line = s.Written(b.line);
    const size_t head = line.rfind(kArrowHead, b.at);
    if (head == std::string::npos) return std::nullopt;
    // The arrow begins after two blanks; the value before it ends there.
    const size_t gap = line.rfind("  ", head);
    if (gap == std::string::npos) return std::nullopt;
    const size_t valueEnd = line.find_last_not_of(' ', gap);
    if (valueEnd == std::string::npos) return std::nullopt;
    const size_t valueStart = line.rfind(' ', valueEnd);
    const size_t from = valueStart == std::string::npos ? 0 : valueStart + 1;
    return BlankQuestion{s.Filled(b.line, from, b.at) + Blank(b), 0, 0};
}

// Several calculations on one line, apart by wide gaps: "45 ░ 54     312 ░
// 231". The blank's own is its question, when the line's blanks are not all
// in it.
std::optional<BlankQuestion> PartOfLineQuestion(const BlankStatement& s, const StatementBlank& b) {
    const std::string& line = s.Written(b.line);
    const size_t start = line.rfind("   ", b.at);
    const size_t end = line.find("   ", b.at + b.length);
    const size_t from = start == std::string::npos ? 0 : start;
    const size_t to = end == std::string::npos ? line.size() : end;
    const bool others = line.substr(0, from).find(kBlankCell) != std::string::npos ||
                        line.find(kBlankCell, to) != std::string::npos;
    // A value alone between the gaps ("470   ░░░   490", "1/4   ░/4") is one
    // of a list: the list is its question.
    const std::string part = line.substr(from, to - from);
    const size_t first = part.find_first_not_of(' '), last = part.find_last_not_of(' ');
    const bool alone = part.substr(first, last - first + 1).find(' ') == std::string::npos;
    if (!others || alone) return std::nullopt;
    return BlankQuestion{
        s.Filled(b.line, from, b.at) + Blank(b) + s.Filled(b.line, b.at + b.length, to), 0, 0};
}

}  // namespace

BlankStatement::BlankStatement(const ExerciseRecord& record, std::span<const std::string> answers)
    : lines_(record.StatementLines.begin(),
             record.StatementLines.begin() + std::clamp<int>(record.StatementCount, 0, 13) + 1),
      answers_(answers) {
    const auto asked =
        std::min(kMostBlanks, static_cast<size_t>(std::max<int>(record.AnswerCount, 0)));
    for (int i = 1; i < static_cast<int>(lines_.size()) && blanks_.size() < asked; ++i) {
        const std::string& line = lines_[static_cast<size_t>(i)];
        for (size_t at = line.find(kBlankCell);
             at != std::string::npos && blanks_.size() < asked;) {
            const size_t end = std::min(line.find_first_not_of(kBlankCell, at), line.size());
            blanks_.push_back({i, at, end - at});
            at = line.find(kBlankCell, end);
        }
    }
}

std::string BlankStatement::Filled(int line, size_t from, size_t to) const {
    const std::string& written = Written(line);
    to = std::min(to, written.size());
    if (from >= to) return "";
    std::string text = written.substr(from, to - from);
    const size_t given = std::min(answers_.size(), blanks_.size());
    for (size_t k = given; k-- > 0;) {  // from the right: the columns stay true
        const StatementBlank& b = blanks_[k];
        if (b.line != line || b.at < from || b.at + b.length > to) continue;
        text.replace(b.at - from, b.length, answers_[k]);
    }
    return text;
}

std::string BlankStatement::ValueAt(int line, size_t column) const {
    const std::string& written = Written(line);
    for (size_t c = column > 2 ? column - 2 : 0; c <= column + 2 && c < written.size(); ++c) {
        if (written[c] == ' ' || IsBox(written[c])) continue;
        size_t from = c, to = c;
        while (from > 0 && written[from - 1] != ' ' && !IsBox(written[from - 1])) --from;
        while (to < written.size() && written[to] != ' ' && !IsBox(written[to])) ++to;
        return Filled(line, from, to);
    }
    return "";
}

BlankQuestion QuestionOfBlank(const BlankStatement& s, size_t k) {
    const StatementBlank& b = s.Blanks()[k];
    for (const auto reader : {TreeQuestion, ColumnQuestion, ArrowQuestion, PartOfLineQuestion}) {
        if (auto question = reader(s, b)) return *question;
    }
    return {s.Filled(b.line), 0, 0};
}

std::vector<Drawing> DrawingsOf(std::span<const std::string> lines, int count) {
    std::vector<Drawing> drawings;
    const auto line = [&](int i) -> const std::string& { return lines[static_cast<size_t>(i)]; };
    for (int i = 1; i <= count; ++i) {
        if (!IsDrawn(line(i)) || HoldsBlank(line(i))) continue;
        int first = i, last = i;
        const auto joins = [&](int j) {
            return !HoldsBlank(line(j)) && (IsDrawn(line(j)) || IsLabelRow(line(j)));
        };
        // Labels may stand one empty line away, as the numbers of a clock.
        const auto empty = [&](int j) { return Words(line(j)).empty(); };
        while (first > 1 && joins(first - 1)) --first;
        for (;;) {
            if (last < count && joins(last + 1)) {
                ++last;
            } else if (last + 2 <= count && empty(last + 1) && IsLabelRow(line(last + 2)) &&
                       !HoldsBlank(line(last + 2))) {
                last += 2;
            } else {
                break;
            }
        }
        drawings.push_back({first, last, DrawingSentence(lines, first, last)});
        i = last;
    }
    return drawings;
}

}  // namespace kamix
