// The printable page: per subject, a table of the pupils (one line each)
// and the chapters (one cell each), the class's two lines under it and the
// chapters' titles; the explanations first, the files left aside last.
#include <algorithm>
#include <functional>

#include "platform/cp437.h"
#include "platform/terminal/painter.h"
#include "tools/class/class_report.h"

namespace kamix::classview {
namespace {

constexpr size_t kPageWidth = 80;
constexpr char kWeakestMark = '*';

// Widths of one subject's table: the names' column and, in every cell, the
// count after the average and its mark.
struct Widths {
    size_t name = 0;
    size_t count = 2;
};

std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

std::string RightAligned(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string WithoutTrailingBlanks(std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// The page's lines to `line` as they are made, so that a class of any size
// needs no more memory than a line: without their trailing blanks, and the
// empty lines at the end of the page left out.
class PageOut {
public:
    explicit PageOut(const std::function<void(const std::string&)>& line) : line_(line) {}
    void push_back(std::string text) {
        text = WithoutTrailingBlanks(std::move(text));
        if (text.empty()) {
            ++emptyLines_;
            return;
        }
        for (; emptyLines_ > 0; --emptyLines_) line_("");
        line_(text);
    }

private:
    const std::function<void(const std::string&)>& line_;
    int emptyLines_ = 0;
};

// " aa* cc": a blank, the average in two columns ("-" when not worked), the
// mark, a blank, the count.
std::string Cell(const std::string& average, bool weakest, const std::string& count,
                 const Widths& w) {
    return " " + RightAligned(average, 2) + (weakest ? kWeakestMark : ' ') + " " +
           RightAligned(count, w.count);
}

struct SubjectColumns {
    std::string title;             // code page 437
    std::vector<size_t> chapters;  // places in CourseChapters()
};

std::vector<SubjectColumns> Subjects() {
    std::vector<SubjectColumns> subjects;
    const auto& course = CourseChapters();
    for (size_t i = 0; i < course.size(); ++i) {
        if (subjects.empty() || subjects.back().title != course[i].subjectTitle) {
            subjects.push_back({course[i].subjectTitle, {}});
        }
        subjects.back().chapters.push_back(i);
    }
    return subjects;
}

const std::string& ClassAverageLabel() {
    static const std::string label = Cp437("Classe");
    return label;
}
const std::string& PupilsLabel() {
    static const std::string label = Cp437("Élèves");
    return label;
}

// The count's width is the widest count's; the names' column takes what the
// cells leave of the page, or what the longest label needs when less.
Widths WidthsOf(const ClassReport& report, const SubjectColumns& subject) {
    Widths w;
    size_t longest = std::max(ClassAverageLabel().size(), PupilsLabel().size());
    for (const PupilFigures& p : report.figures.pupils) {
        longest = std::max(longest, p.name.size());
        for (size_t i : subject.chapters) {
            w.count = std::max(w.count, std::to_string(p.chapters[i].exercises).size());
        }
    }
    const size_t cells = subject.chapters.size() * (5 + w.count);
    w.name = std::min(longest, kPageWidth > cells ? kPageWidth - cells : 0);
    return w;
}

// A row of the table: a label too long for the names' column goes on a line
// of its own, above its cells, so that no name is cut and the cells keep
// their columns.
void AddRow(PageOut& lines, const std::string& label, const std::string& cells, const Widths& w) {
    if (label.size() > w.name) {
        lines.push_back(label);
        lines.push_back(Padded("", w.name) + cells);
        return;
    }
    lines.push_back(Padded(label, w.name) + cells);
}

// A text broken into lines of the page; the lines after the first are
// indented as `indent` says.
void AddWrapped(PageOut& lines, const std::string& utf8, int indent = 0) {
    const std::string margin(static_cast<size_t>(indent), ' ');
    bool first = true;
    for (const std::string& line : WrapWords(utf8, static_cast<int>(kPageWidth) - indent)) {
        lines.push_back((first ? "" : margin) + Cp437(line));
        first = false;
    }
}

// The chapters' titles in two columns, the first half on the left.
void AddTitles(PageOut& lines, const SubjectColumns& subject) {
    const auto& course = CourseChapters();
    const size_t half = (subject.chapters.size() + 1) / 2;
    for (size_t k = 0; k < half; ++k) {
        std::string line = "  " + course[subject.chapters[k]].title;
        if (k + half < subject.chapters.size()) {
            line = Padded(line, kPageWidth / 2) + course[subject.chapters[k + half]].title;
        }
        lines.push_back(line);
    }
}

void AddSubject(PageOut& lines, const ClassReport& report, const SubjectColumns& subject) {
    const auto& course = CourseChapters();
    const Widths w = WidthsOf(report, subject);
    lines.push_back(subject.title);
    std::string head;
    for (size_t i : subject.chapters)
        head += Cell(std::string(1, course[i].Letter()), false, "", w);
    lines.push_back(Padded("", w.name) + head);
    for (const PupilFigures& p : report.figures.pupils) {
        std::string cells;
        for (size_t i : subject.chapters) {
            const ChapterFigure& f = p.chapters[i];
            cells += f.Worked() ? Cell(std::to_string(f.average), f.weakest,
                                       std::to_string(f.exercises), w)
                                : Cell("-", false, "", w);
        }
        AddRow(lines, p.name, cells, w);
    }
    lines.push_back(std::string(w.name + head.size(), '-'));
    std::string average, pupils;
    for (size_t i : subject.chapters) {
        const ChapterSummary& s = report.figures.chapters[i];
        average += Cell(s.pupils == 0 ? "-" : std::to_string(s.average), false, "", w);
        pupils += Cell(std::to_string(s.pupils), false, "", w);
    }
    AddRow(lines, ClassAverageLabel(), average, w);
    AddRow(lines, PupilsLabel(), pupils, w);
    AddTitles(lines, subject);
    lines.push_back("");
}

// The weeks' table: per pupil, the exercises of each week, the last day
// worked and the mark of a pupil with nothing this week; then, per chapter
// worked in the period, the share right and the exercises of each week.
constexpr size_t kWeekWidth = 7, kChapterWeekWidth = 9;

std::string WeekColumnsHead(const WeekSpan& span, size_t width) {
    std::string head;
    for (int w = 0; w < span.weeks; ++w) {
        head += RightAligned(ShortDay(span.MondayOfWeek(w)), width);
    }
    return head;
}

void AddPupilWeeks(PageOut& lines, const ClassReport& report, size_t nameWidth) {
    const WeekSpan& span = report.figures.span;
    lines.push_back(Padded("", nameWidth) + WeekColumnsHead(span, kWeekWidth) +
                    Cp437("  dernier jour"));
    for (const PupilFigures& p : report.figures.pupils) {
        std::string cells;
        for (int count : p.weeks.exercises)
            cells += RightAligned(std::to_string(count), kWeekWidth);
        cells += "  " + (p.weeks.lastDay < 0 ? std::string("-") : ShortDay(p.weeks.lastDay));
        if (p.weeks.NothingThisWeek()) cells += std::string(" ") + kNothingThisWeekMark;
        AddRow(lines, p.name, cells, Widths{nameWidth, 2});
    }
}

void AddChapterWeeks(PageOut& lines, const ClassReport& report, size_t nameWidth) {
    const WeekSpan& span = report.figures.span;
    const auto& course = CourseChapters();
    lines.push_back(Padded("", nameWidth) + WeekColumnsHead(span, kChapterWeekWidth));
    for (size_t i = 0; i < course.size(); ++i) {
        const auto& weeks = report.figures.chapterWeeks[i];
        if (std::none_of(weeks.begin(), weeks.end(),
                         [](const ChapterWeek& w) { return w.exercises > 0; })) {
            continue;
        }
        std::string cells;
        for (const ChapterWeek& w : weeks) {
            // "5 (12)": 5 on 10 right, of 12 exercises.
            cells += RightAligned(w.exercises == 0 ? "-"
                                                   : std::to_string(w.Tenths()) + " (" +
                                                         std::to_string(w.exercises) + ")",
                                  kChapterWeekWidth);
        }
        AddRow(lines, course[i].subjectTitle + " " + course[i].Letter(), cells,
               Widths{nameWidth, 2});
    }
}

void AddWeeks(PageOut& lines, const ClassReport& report) {
    const Legend& legend = ReportLegend();
    lines.push_back(Cp437("SEMAINES, " + PeriodWords(report.figures.span)));
    if (!report.journal) {
        AddWrapped(lines, legend.noJournal);
        lines.push_back("");
        return;
    }
    size_t nameWidth = std::string("LA CALCULATRICE J").size();
    for (const PupilFigures& p : report.figures.pupils) {
        nameWidth = std::max(nameWidth, std::min<size_t>(p.name.size(), 30));
    }
    AddPupilWeeks(lines, report, nameWidth);
    AddWrapped(lines, legend.weeks);
    AddWrapped(lines, legend.nothingThisWeek);
    lines.push_back("");
    AddChapterWeeks(lines, report, nameWidth);
    AddWrapped(lines, legend.chapterWeeks);
    lines.push_back("");
}

std::string CountWords(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void WriteClassPage(const ClassReport& report,
                    const std::function<void(const std::string&)>& line) {
    PageOut lines(line);
    const Legend& legend = ReportLegend();
    AddWrapped(lines, "KAMIX : bilan de la classe, le " + report.date);
    AddWrapped(lines, "Classe : " + report.className);
    std::string counted = CountWords(report.figures.pupils.size(), "élève", "élèves");
    if (!report.skipped.empty()) {
        counted += " ; " +
                   CountWords(report.skipped.size(), "fichier non compté", "fichiers non comptés") +
                   " (voir à la fin)";
    }
    if (!report.journalSkipped.empty()) {
        counted += " ; " +
                   CountWords(report.journalSkipped.size(), "ligne du journal non comptée",
                              "lignes du journal non comptées") +
                   " (voir à la fin)";
    }
    AddWrapped(lines, counted + ".");
    for (const std::string* text : {&legend.cell, &legend.notWorked, &legend.weakest,
                                    &legend.classAverage, &legend.pupils, &legend.kept}) {
        AddWrapped(lines, *text);
    }
    lines.push_back("");
    for (const SubjectColumns& subject : Subjects()) AddSubject(lines, report, subject);
    AddWeeks(lines, report);
    if (!report.skipped.empty() || !report.journalSkipped.empty()) {
        AddWrapped(lines, "Fichiers non comptés (laissés tels quels) :");
        for (const SkippedFile& f : report.skipped) {
            AddWrapped(lines, "- " + Utf8FromCp437(f.fileName) + " : " + f.reason + ".", 2);
        }
        for (const SkippedJournalLine& l : report.journalSkipped) {
            AddWrapped(lines, "- " + JournalLineWords(l) + ".", 2);
        }
    }
}

std::vector<std::string> ClassPageLines(const ClassReport& report) {
    std::vector<std::string> lines;
    WriteClassPage(report, [&](const std::string& line) { lines.push_back(line); });
    return lines;
}

}  // namespace kamix::classview
