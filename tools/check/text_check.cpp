#include "tools/check/text_check.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/mml.h"
#include "records/subjects.h"
#include "toolkit/dialog.h"
#include "tools/check/course.h"
#include "tools/check/screen_fit.h"

namespace kamix::check {
namespace {

constexpr int kTextLines = 120;

// What a line of the text file must be, by the place the program gives it.
enum : unsigned {
    kNonEmpty = 1,      // the program shows it; an empty line would show nothing
    kEmpty = 2,         // the program never addresses it
    kMarkup = 4,        // written by the mark-up writer, so "\", "@" and "#" work
    kEndsBlank = 8,     // something follows it directly on the screen
    kStartsBlank = 16,  // it follows something directly
    kTune = 32,         // music: its "#" is a sharp
    kEndsBare = 64,     // the program itself puts one blank after it
};

// The ranges in kRules include both ends and together cover 1 to 120 once each, so a line has
// exactly one rule. The messages put `place` both after "it is" and before "has room for", so it
// must read as a noun phrase.
struct LineRule {
    int first, last;
    int room;  // most characters shown; 0 when measured as a menu, dialog or tune
    unsigned flags;
    const char* place;
};

// Rooms are the columns each place leaves: a help line has columns 5 to
// 75, a centred message the 78 columns inside the screen's edges, and so on.
constexpr LineRule kRules[] = {
    {1, 1, 71, kNonEmpty | kMarkup, "the help line on row 24, columns 5 to 75"},
    {2, 2, 66, kNonEmpty | kMarkup, "the help line on row 25 and in the 66-column name panel"},
    {3, 3, 78, kNonEmpty | kMarkup, "the fill-in message centred on row 23"},
    {4, 4, 0, kNonEmpty, "the menu line that goes back"},
    {5, 5, 24, kNonEmpty | kEndsBlank,
     "the answer prompt at column 6 of row 21, with the answer field right after it"},
    {6, 6, 74, kNonEmpty, "the refusal of a number, centred on row 21 with the number after it"},
    {7, 7, 50, kNonEmpty | kEndsBare,
     "the correction centred on row 22; every activity puts one blank between it and the "
     "right answer"},
    {8, 8, 0, kNonEmpty, "the title of the main menu and of the results menu"},
    {9, 9, 5, kNonEmpty, "the right end of the exercise page's top line, columns 76 to 80"},
    {10, 19, 78, kNonEmpty, "a praise centred on row 21 or 22"},
    {20, 29, 78, kNonEmpty, "an encouragement centred on row 21"},
    {30, 49, 0, kNonEmpty | kTune, "a tune"},
    {50, 51, 0, kNonEmpty, "an options menu line"},
    {52, 52, 0, kNonEmpty, "the main menu line that leaves the program"},
    {53, 62, 0, kNonEmpty, "a dialog text"},
    {63, 63, 0, kEmpty, "a line the program never addresses"},
    {64, 66, 80, kNonEmpty, "a line written on the cleared screen at the end"},
    {67, 67, 30, kNonEmpty, "the report header, left of the pupil's name"},
    {68, 68, 6, kNonEmpty, "the chart label at column 10 of row 7, left of the scale"},
    {69, 69, 62, kNonEmpty, "the chart label from column 19 of row 18"},
    {70, 70, 69, kNonEmpty, "the chart label from column 12 of row 19"},
    {71, 71, 16, kNonEmpty, "the chart label from column 7 of row 20, left of the counts"},
    {72, 72, 78, kNonEmpty | kMarkup, "the line centred on row 23 after an exercise"},
    {73, 80, 0, kNonEmpty, "a menu line or title"},
    {81, 83, 0, kNonEmpty, "a text of the printer-error dialog"},
    {84, 84, 13, kNonEmpty,
     "the printed label at column 30, with the answer after it before column 55"},
    {85, 86, 20, kNonEmpty, "the printed verdict after \" - \" at column 55"},
    {87, 89, 20, kNonEmpty, "a word of the exercise page's second line and of its printed line"},
    {90, 91, 78, kNonEmpty, "a line centred on row 22 or 23 under the report page"},
    {92, 99, 0, kNonEmpty, "a text of the pupil chooser"},
    {100, 100, 66, kNonEmpty, "the line centred in the 66-column name panel"},
    {101, 101, 15, kNonEmpty, "the label at column 18 of row 14, before the name field at 33"},
    {102, 102, 0, kNonEmpty, "the invalid-name message"},
    {103, 103, 0, kEmpty, "a line the program never addresses"},
    {104, 105, 0, kNonEmpty, "a menu line or title"},
    {106, 106, 78, kNonEmpty, "a message of the exercise runner"},
    {107, 107, 74, kNonEmpty, "the error line followed by the error number"},
    {108, 108, 50, kNonEmpty, "the error line followed by the file name"},
    {109, 109, 50, kNonEmpty | kStartsBlank, "the error line's end, right after the file name"},
    {110, 110, 0, kEmpty, "a line the program never addresses"},
    {111, 111, 36, kNonEmpty, "the title at column 33 inside the page frame's box (to column 68)"},
    {112, 112, 78, kNonEmpty | kMarkup, "the calculator's message centred on row 20"},
    {113, 113, 40, kNonEmpty, "the calculator's tape label, left of the keypad"},
    {114, 115, 0, kEmpty, "a line the program never addresses"},
    {116, 116, 77, kNonEmpty | kEndsBlank,
     "the refusal of a letter, centred on row 21 with the letter right after it"},
    {117, 120, 0, kEmpty, "a line the program never addresses"},
};

// Quoted texts go into the faults as UTF-8; the bank itself stays in code page 437, where one byte
// is one character, so that size() can serve as a width.
std::string Quote(std::string_view cp437) {
    return "\"" + Utf8FromCp437(cp437) + "\"";
}

// A menu line and where its text comes from: a line of the file, or the
// program (line 0).
struct MenuLine {
    std::string text;
    int line = 0;
    std::vector<int> alternatives;  // other lines that take this place
};

struct MenuSpec {
    std::string name;
    int left;
    MenuLine title;
    std::vector<MenuLine> lines;
};

MenuLine Fixed(std::string text) {
    return {std::move(text), 0, {}};
}

class TextCheck {
public:
    TextCheck(const std::string& name, const std::vector<std::string>& lines, Faults& faults)
        : name_(name), faults_(faults) {
        // A file shorter than 120 lines leaves the remaining slots empty. With 100 lines, Lines
        // then reports 101 and 102 as empty but passes 103, which has to be.
        for (size_t n = 1; n <= kTextLines && n <= lines.size(); ++n) bank_[n] = lines[n - 1];
        if (lines.size() > kTextLines) {
            faults_.Add(name_, "",
                        "holds " + std::to_string(lines.size()) +
                            " lines; the program reads only the first 120");
        }
    }

    void Lines() {
        for (const auto& rule : kRules) {
            for (int n = rule.first; n <= rule.last; ++n) Line(n, rule);
        }
    }

    void Dialogs() {
        struct Spec {
            const char* name;
            std::array<int, 3> messages;  // line numbers, 0 none, -1 the program's own question
            std::array<int, 3> buttons;
            ButtonHeight height;
            DialogWidening widening;
            int top, left;
        };
        // Several lines serve more than one dialog, so an edit made for one box can push another
        // over its limit: 55, 61 and 62 each occur in three dialogs, 54 and 99 in two.
        static constexpr Spec kDialogs[] = {
            {"the after-exercise dialog",
             {53, 54, 55},
             {56, 57, 58},
             ButtonHeight::kThreeRows,
             DialogWidening::k6Columns,
             0,
             0},
            {"the printer-error dialog",
             {81, 54, 55},
             {82, 83, 0},
             ButtonHeight::kFiveRows,
             DialogWidening::k18Columns,
             0,
             0},
            {"the quit confirmation",
             {59, 60, 55},
             {61, 62, 0},
             ButtonHeight::kFiveRows,
             DialogWidening::k18Columns,
             0,
             0},
            {"the report-printing question",
             {-1, 0, 0},
             {61, 62, 0},
             ButtonHeight::kFiveRows,
             DialogWidening::k10Columns,
             0,
             0},
            {"the pupil chooser's first question",
             {92, 93, 0},
             {94, 95, 0},
             ButtonHeight::kFiveRows,
             DialogWidening::k10Columns,
             0,
             0},
            {"the pupil chooser's second question",
             {96, 97, 0},
             {61, 62, 0},
             ButtonHeight::kThreeRows,
             DialogWidening::k6Columns,
             14,
             30},
            {"the new-name notice",
             {98, 0, 0},
             {99, 0, 0},
             ButtonHeight::kFiveRows,
             DialogWidening::k10Columns,
             0,
             0},
            {"the invalid-name message",
             {102, 0, 0},
             {99, 0, 0},
             ButtonHeight::kFiveRows,
             DialogWidening::k10Columns,
             0,
             0},
        };
        for (const auto& d : kDialogs) {
            std::array<std::string, 3> messages, buttons;
            for (size_t i = 0; i < 3; ++i) {
                // -1 has to be caught before Text, which would return an empty string for it and
                // let the dialog be measured without its question.
                messages[i] = d.messages[i] == -1 ? Cp437("Veux-tu imprimer le bilan ?")
                                                  : Text(d.messages[i]);
                buttons[i] = Text(d.buttons[i]);
            }
            const DialogLayout box =
                LayOutDialog(messages, buttons, 1, d.height, d.widening, d.top, d.left);
            const std::string lines = LineNames(d.messages, d.buttons);
            // A dialog over the width limit gets that fault alone; otherwise its position is
            // tested. The last column is left + width - 1, so a box 51 wide at column 30 ends on
            // column 80 and fits, while one 52 wide runs off.
            if (box.tooWide()) {
                faults_.Add(name_, lines,
                            std::string(d.name) + " is " + std::to_string(box.width) +
                                " columns wide; a dialog may be 79 at most (shorten its texts)");
            } else if (box.left + box.width - 1 > 80 || box.top + box.height - 1 > 25) {
                faults_.Add(name_, lines,
                            std::string(d.name) + " (" + std::to_string(box.width) + " x " +
                                std::to_string(box.height) + ", at column " +
                                std::to_string(box.left) + " of row " + std::to_string(box.top) +
                                ") runs off the screen (shorten its texts)");
            }
        }
    }

    void Menus() {
        for (const auto& menu : BuildMenus()) CheckMenu(menu);
    }

    void HotKeys() {
        for (const auto& menu : BuildMenus()) CheckKeys(menu);
    }

    std::vector<TuneLength> Tunes();

private:
    // Numbers out of range give an empty text instead of reading outside bank_; the 0 entries of
    // the dialog table rely on this to mean no message or no button.
    std::string Text(int n) const { return n >= 1 && n <= kTextLines ? bank_[n] : ""; }

    static std::string LineNames(const std::array<int, 3>& a, const std::array<int, 3>& b) {
        std::string names;
        for (int n : a) {
            if (n > 0) names += (names.empty() ? "lines " : ", ") + std::to_string(n);
        }
        for (int n : b) {
            if (n > 0) names += ", " + std::to_string(n);
        }
        return names;
    }

    void Fault(int n, const std::string& reason) {
        faults_.Add(name_, "line " + std::to_string(n), reason);
    }

    // The first three tests stop at their fault, since measuring such a line would tell little
    // more. The later ones do not exclude each other, so one line can get several faults, for
    // instance too long and lacking its closing blank.
    void Line(int n, const LineRule& rule) {
        const std::string& text = bank_[n];
        if ((rule.flags & kEmpty) && !text.empty()) {
            Fault(n, "must stay empty: it is " + std::string(rule.place));
            return;
        }
        if ((rule.flags & kNonEmpty) && text.empty()) {
            Fault(n, "is empty; it is " + std::string(rule.place));
            return;
        }
        for (char c : text) {
            // The cast matters where char is signed: the accented letters of code page 437 lie
            // above 127, would compare as negative and be taken for control characters.
            if (static_cast<unsigned char>(c) < 32) {
                Fault(n, "holds a control character (code " +
                             std::to_string(static_cast<unsigned char>(c)) + ")");
                return;
            }
        }
        if (!(rule.flags & (kMarkup | kTune)) && HasMarkup(text)) {
            Fault(n, Quote(text) + " holds \"\\\", \"@\" or \"#\", which " + rule.place +
                         " shows as it stands");
        }
        // In a mark-up line "@ab@ c" counts as 4 characters; in any other line the marks take up
        // columns too and it counts as 6.
        const int shown =
            (rule.flags & kMarkup) ? ShownLength(text) : static_cast<int>(text.size());
        // A room of 0 switches this test off; those of such lines that carry text are measured by
        // Dialogs, Menus or Tunes.
        if (rule.room > 0 && shown > rule.room) {
            Fault(n, Quote(text) + " shows " + std::to_string(shown) + " characters; " +
                         rule.place + " has room for " + std::to_string(rule.room));
        }
        if ((rule.flags & kEndsBlank) && !text.empty() && text.back() != ' ') {
            Fault(n, Quote(text) + " must end with a blank: it is " + rule.place);
        }
        if ((rule.flags & kEndsBare) && !text.empty() && text.back() == ' ') {
            Fault(n, Quote(text) + " must not end with a blank: it is " + rule.place);
        }
        if ((rule.flags & kStartsBlank) && !text.empty() && text.front() != ' ') {
            Fault(n, Quote(text) + " must start with a blank: it is " + rule.place);
        }
    }

    std::vector<MenuSpec> BuildMenus() const;
    void CheckMenu(const MenuSpec& menu);
    void CheckKeys(const MenuSpec& menu);

    std::string name_;
    Faults& faults_;
    // Slot 0 stays empty and is there so that the index equals the line number in the file.
    std::array<std::string, kTextLines + 1> bank_;
};

// Menus and HotKeys both call this, so they examine the same menus. File lines pass through
// from(), which sets " #" before the text: the first character of the line thereby becomes its hot
// key, and a leading blank in the file would make the key a blank.
std::vector<MenuSpec> TextCheck::BuildMenus() const {
    auto from = [&](int n, std::vector<int> alternatives = {}) {
        // The widest of the lines that take this place.
        int widest = n;
        // A tie keeps n. One text, the widest, is enough to measure the box, but the alternatives
        // go along as numbers because CheckKeys must look at the first character of each.
        for (int a : alternatives) {
            if (Text(a).size() > Text(widest).size()) widest = a;
        }
        return MenuLine{" #" + Text(widest), n, std::move(alternatives)};
    };
    auto title = [&](int n) { return MenuLine{Text(n), n, {}}; };
    // The subject lines of the main and results menus ("CALCUL MENTAL" has
    // its hot key on the M).
    const std::string mental = SubjectTableOf(2).title;
    const std::vector<MenuLine> subjectLines = {
        Fixed(" #" + SubjectTableOf(1).title),
        Fixed("-"),
        Fixed(" " + mental.substr(0, 7) + "#" + mental.substr(7)),
        Fixed("-"),
        Fixed(" #" + SubjectTableOf(3).title),
        Fixed("=")};

    std::vector<MenuSpec> menus;
    MenuSpec main{"the main menu", 3, title(8), subjectLines};
    main.lines.insert(main.lines.end(), {from(73), Fixed("="), from(52)});
    menus.push_back(main);

    MenuSpec results{"the results menu", 26, title(8), subjectLines};
    results.lines.push_back(from(4));
    menus.push_back(results);

    // The exercise menu's title line carries the chapter title: the longest one.
    std::string longestChapter;
    // Besides adding one menu per subject, the loop gathers the longest chapter title of all
    // three, which the exercise menu needs; that menu must therefore be built after it.
    for (int subject = 1; subject <= 3; ++subject) {
        const SubjectTable& table = SubjectTableOf(subject);
        MenuSpec menu{"the menu of " + table.title, 22, Fixed(table.title), {}};
        for (const auto& chapter : table.chapters) menu.lines.push_back(Fixed(chapter));
        menu.lines.push_back(Fixed("="));
        menu.lines.push_back(from(4));
        menus.push_back(menu);
        for (int chapter = 1; chapter <= static_cast<int>(table.chapters.size()); ++chapter) {
            const std::string chapterTitle = ChapterTitleOf(table, chapter);
            if (chapterTitle.size() > longestChapter.size()) longestChapter = chapterTitle;
        }
    }
    // One menu with the longest title stands for those of all chapters: if it fits, the shorter
    // titles do too. The "T" before the title is the mark by which CheckKeys skips the line.
    MenuSpec exercises{"the exercise menu",
                       48,
                       Fixed(std::string(kExerciseMenuTitle)),
                       {Fixed("T" + longestChapter)}};
    for (const auto& line : ExerciseMenuLines()) exercises.lines.push_back(Fixed(line));
    exercises.lines.push_back(from(80));
    menus.push_back(exercises);

    menus.push_back(MenuSpec{"the options menu",
                             45,
                             title(73),
                             {from(50), Fixed("-"), from(51), Fixed("="), from(74, {75}),
                              from(76, {77}), from(78, {79}), from(105), Fixed("-"), from(4)}});

    // The pupil lists: names of up to 15 characters after two blanks.
    for (int left : {3, 30}) {
        menus.push_back(MenuSpec{"the list of pupils at column " + std::to_string(left),
                                 left,
                                 title(104),
                                 {Fixed("  " + std::string(15, 'W'))}});
    }
    return menus;
}

void TextCheck::CheckMenu(const MenuSpec& menu) {
    std::vector<std::string> all, fixed;
    int widestLine = 0;
    size_t widest = 0;
    for (const auto& l : menu.lines) {
        all.push_back(l.text);
        if (l.line == 0) fixed.push_back(l.text);
        if (l.line != 0 && l.text.size() > widest) widest = l.text.size(), widestLine = l.line;
    }
    if (menu.title.line != 0 && menu.title.text.size() > widest) {
        widest = menu.title.text.size(), widestLine = menu.title.line;
    }
    const MenuBox box = MeasureMenu(menu.title.text, all);
    const MenuBox fixedBox = MeasureMenu(menu.title.line == 0 ? menu.title.text : "", fixed);
    // The last column is left + width - 1 and must not pass 78. The options menu at column 45 may
    // be 34 wide, which leaves 28 for its longest line and, after the " #", 26 characters for a
    // file line; with 27 the box would end on column 79.
    const bool moved = menu.left + box.width() > 79;
    if (box.width() > 78) {
        Fault(widestLine, "makes " + menu.name + " " + std::to_string(box.width()) +
                              " columns wide; it cannot fit on the screen (78 at most)");
    } else if (moved && box.longest > fixedBox.longest) {
        // Reported only when the file's lines make the box wider than the program's own lines do,
        // which is what fixedBox measures; a box that the program's texts alone make this wide
        // cannot be cured by editing the file.
        Fault(widestLine, "makes " + menu.name + " too wide to open at column " +
                              std::to_string(menu.left) + " (its box would reach column " +
                              std::to_string(menu.left + box.width() - 1) +
                              " and be moved; it must end by column 78)");
    }
}

// Gathers the keys of the menu's lines in slots, then compares each slot with those after it. One
// slot holds the keys of all the lines that can take the same place, so these are not compared
// with one another.
void TextCheck::CheckKeys(const MenuSpec& menu) {
    struct Slot {
        std::string label;
        std::vector<std::pair<int, char>> keys;  // line of the file (0: the program's), key
    };
    std::vector<Slot> slots;
    for (const auto& l : menu.lines) {
        if (l.text.size() < 2 || l.text[0] == '-' || l.text[0] == '=' || l.text[0] == 'T') continue;
        Slot slot;
        if (l.line == 0) {
            std::string shown = l.text.substr(1);
            if (const size_t mark = shown.find('#'); mark != std::string::npos)
                shown.erase(mark, 1);
            slot.label = Quote(shown);
            slot.keys.push_back({0, HotKey(l.text)});
        } else {
            slot.label = "line " + std::to_string(l.line);
            std::vector<int> lines = {l.line};
            lines.insert(lines.end(), l.alternatives.begin(), l.alternatives.end());
            for (int n : lines) {
                const char key = HotKey(" #" + Text(n));
                // An accented capital fails here: É has code 144 in code page 437, above the 122
                // that the widget looks up. An empty line gives key 0 and fails too, in addition
                // to its fault from Lines.
                if (!HotKeyReachable(key)) {
                    Fault(n, Quote(Text(n)) + " starts with a character that no key reaches in " +
                                 menu.name + ": start it with a letter without accent");
                }
                slot.keys.push_back({n, key});
            }
        }
        slots.push_back(slot);
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        for (size_t j = i + 1; j < slots.size(); ++j) {
            for (auto [a, ka] : slots[i].keys) {
                for (auto [b, kb] : slots[j].keys) {
                    // Passes over lines without a key and over clashes between two texts of the
                    // program, which no edit of the file can resolve.
                    if (ka == 0 || ka != kb || (a == 0 && b == 0)) continue;
                    const int n = b != 0 ? b : a;
                    const std::string other = a != 0 && b != 0
                                                  ? "line " + std::to_string(a)
                                                  : (a == 0 ? slots[i].label : slots[j].label);
                    Fault(n, "its hot key " + std::string(1, kb) + " in " + menu.name +
                                 " is also the hot key of " + other);
                }
            }
        }
    }
}

// Compares what is heard, not how it is written. The figures are floating-point results, so a
// difference of up to 0.01 Hz or 0.01 ms counts as equal; the number and order of events must
// match.
bool SameEvents(const std::vector<ToneEvent>& a, const std::vector<ToneEvent>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i].hz - b[i].hz) > 0.01 || std::abs(a[i].toneMs - b[i].toneMs) > 0.01 ||
            std::abs(a[i].silenceMs - b[i].silenceMs) > 0.01) {
            return false;
        }
    }
    return true;
}

// Works in two passes, since each tune is replayed after every other, including those further down
// the file. Empty tunes and those that fail to parse get no length and take no part in the
// comparisons.
std::vector<TuneLength> TextCheck::Tunes() {
    struct Tune {
        int line;
        std::vector<ToneEvent> events;
        MusicState after;
    };
    std::vector<Tune> tunes;
    for (int n = 30; n <= 49; ++n) {
        const std::string& text = bank_[n];
        if (text.empty()) continue;  // reported with the lines
        // A fresh state for each tune makes its events the reference for how it sounds on its own;
        // the state that parsing leaves is kept as `after`.
        MusicState state;
        const MusicParse parse = ParseMusic(text, state);
        if (!parse.ok) {
            Fault(n, "tune " + Quote(text) + " does not parse at character " +
                         std::to_string(parse.errorAt + 1) + ": " + parse.error);
            continue;
        }
        tunes.push_back({n, parse.events, state});
    }
    std::vector<TuneLength> lengths;
    for (const auto& t : tunes) {
        int notes = 0;
        for (const auto& e : t.events) notes += e.hz > 0 ? 1 : 0;
        const double seconds = MusicSeconds(t.events);
        lengths.push_back({t.line, seconds, notes});
        if (notes == 0) Fault(t.line, "tune " + Quote(bank_[t.line]) + " plays no note");
        if (seconds > kLongestTune) {
            char figure[32];
            std::snprintf(figure, sizeof figure, "%.2f", seconds);
            Fault(t.line, "tune " + Quote(bank_[t.line]) + " lasts " + figure +
                              " seconds; a tune after an answer must be shorter than 2");
        }
        // Tunes are drawn at random, so each must sound the same whatever
        // tune played before it (the player keeps its state between tunes).
        for (const auto& before : tunes) {
            // A copy, because parsing changes the state and `before` serves the other tunes as
            // well. The loop includes the tune itself, which can be drawn twice running. A tune
            // that starts on a note without an O takes over the octave left behind: one octave
            // higher doubles its frequencies, and it is reported.
            MusicState state = before.after;
            const MusicParse again = ParseMusic(bank_[t.line], state);
            if (!SameEvents(again.events, t.events)) {
                Fault(t.line, "tune " + Quote(bank_[t.line]) + " sounds different after tune " +
                                  std::to_string(before.line) +
                                  ": set its tempo, octave, length and articulation (T, O, L, "
                                  "MN/ML/MS) at its start");
                // One fault per tune is enough, as the same cure covers every tune that may come
                // before it.
                break;
            }
        }
    }
    // Each pair is compared once and the later line reported. Two tunes written differently that
    // sound alike are caught too; with three alike, the third is reported twice.
    for (size_t i = 0; i < tunes.size(); ++i) {
        for (size_t j = i + 1; j < tunes.size(); ++j) {
            if (SameEvents(tunes[i].events, tunes[j].events)) {
                Fault(tunes[j].line, "tune sounds exactly like the tune of line " +
                                         std::to_string(tunes[i].line) + "; each tune must differ");
            }
        }
    }
    return lengths;
}

}  // namespace

std::vector<TuneLength> CheckTextFile(const std::string& name, const std::string& bytes,
                                      Faults& faults) {
    TextCheck check(name, SplitLines(bytes), faults);
    // Lines goes first, so that an empty or overlong line is listed by itself before the boxes it
    // affects. The later checks lean on it: dialogs and menus take an empty line as a text without
    // width, and Tunes skips it.
    check.Lines();
    check.Dialogs();
    check.Menus();
    check.HotKeys();
    return check.Tunes();
}

}  // namespace kamix::check
