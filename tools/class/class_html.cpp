// The HTML form: one table of the whole class, the subjects side by side,
// each cell a bar as long as the average (a CSS width) with the average and
// the count in figures, so that the page reads in black and white too. One
// file with its style inline, no script and nothing to fetch; printed, it
// fills an A4 page in landscape (more pages for a large class, the head of
// the table repeated).
#include <algorithm>

#include "platform/cp437.h"
#include "tools/class/class_report.h"

namespace kamix::classview {
namespace {

// A class of this many pupils or fewer gets the larger print.
constexpr size_t kFewPupils = 12;

constexpr std::string_view kStyle = R"(
@page { size: A4 landscape; margin: 6mm 7mm; }
* { box-sizing: border-box; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { font-family: "DejaVu Sans", Verdana, Arial, sans-serif; font-size: 7.5pt; margin: 0;
       color: #000; }
h1 { font-size: 11pt; margin: 0 0 1mm; }
p { margin: 0 0 0.8mm; }
table { border-collapse: collapse; width: 100%; table-layout: fixed; margin: 1mm 0; }
th, td { border: 0.2mm solid #888; padding: 0.2mm 0.5mm; vertical-align: top; }
col.name { width: 31mm; }
col.empty { width: 3.5mm; }
col.weeks { width: 19mm; }
col.last { width: 5.5em; }
th { font-weight: bold; text-align: center; }
th.name { text-align: left; overflow-wrap: anywhere; }
thead th { background: #e4e4e4; }
tr { break-inside: avoid; }
td { height: 4.6mm; white-space: nowrap; }
td b { font-size: 8pt; }
td i { font-style: normal; color: #444; font-size: 6pt; float: right; padding-top: 0.6mm; }
.bar { display: block; height: 1.1mm; margin-top: 0.2mm; background: #3f6fb5; }
td.weak { background: #fbd9d3; }
td.weak .bar { background: #c0392b; }
td.none { color: #999; text-align: center; }
tfoot th, tfoot td { background: #f1f1f1; border-top: 0.5mm solid #444; }
tfoot td { height: auto; }
tfoot .bar { background: #555; }
svg.weeks { display: block; width: 100%; height: 1.8mm; margin-top: 0.1mm; }
svg.weeks rect { fill: #3f6fb5; }
tfoot svg.weeks rect { fill: #555; }
td.weeks i { float: none; padding: 0; font-size: 6pt; letter-spacing: 0.3mm; }
tfoot td.weeks i { letter-spacing: 0; white-space: normal; }
td.idle { background: #fde9b8; }
body.few { font-size: 10pt; }
body.few col.name { width: 40mm; }
body.few col.empty { width: 5mm; }
body.few col.weeks { width: 28mm; }
body.few h1 { font-size: 14pt; }
body.few td { height: 8mm; }
body.few td b { font-size: 11pt; }
body.few td i, body.few td.weeks i { font-size: 8pt; }
body.few .bar { height: 2mm; }
body.few svg.weeks { height: 4mm; }
body.few .titles, body.few .notes { font-size: 8.5pt; }
.titles, .notes { font-size: 6.5pt; }
.notes { columns: 3; column-gap: 5mm; }
.titles p, .notes p { margin: 0; }
)";

// The page to its sink a few kilobytes at a time, as it is made: a class
// of any size needs no more memory than that.
class HtmlOut {
public:
    explicit HtmlOut(const ByteSink& sink) : sink_(sink) {}
    ~HtmlOut() { sink_(buffer_); }
    HtmlOut(const HtmlOut&) = delete;
    HtmlOut& operator=(const HtmlOut&) = delete;
    HtmlOut& operator+=(std::string_view text) {
        buffer_ += text;
        if (buffer_.size() >= kFlushAt) {
            sink_(buffer_);
            buffer_.clear();
        }
        return *this;
    }

private:
    static constexpr size_t kFlushAt = 1 << 16;
    const ByteSink& sink_;
    std::string buffer_;
};

std::string Escaped(std::string_view utf8) {
    std::string out;
    for (char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Html(const std::string& cp437) {
    return Escaped(Utf8FromCp437(cp437));
}

std::string Bar(int average) {
    return "<span class=\"bar\" style=\"width:" + std::to_string(average * 10) + "%\"></span>";
}

std::string PupilCell(const ChapterFigure& f) {
    if (!f.Worked()) return "<td class=\"none\">-</td>";
    return std::string("<td") + (f.weakest ? " class=\"weak\"" : "") + "><b>" +
           std::to_string(f.average) + (f.weakest ? "*" : "") + "</b> <i>" +
           std::to_string(f.exercises) + "</i>" + Bar(f.average) + "</td>";
}

// A chapter nobody worked, in the results or in the journal's period: a
// narrow column.
bool Unworked(const ClassReport& report, size_t chapter) {
    const auto& weeks = report.figures.chapterWeeks[chapter];
    return report.figures.chapters[chapter].pupils == 0 &&
           std::none_of(weeks.begin(), weeks.end(),
                        [](const ChapterWeek& w) { return w.exercises > 0; });
}

// Small bars, one per week, as tall as value / most; no script, so that
// the page prints as it shows.
std::string WeekBars(const std::vector<int>& values, int most) {
    const size_t n = values.size();
    std::string svg = "<svg class=\"weeks\" viewBox=\"0 0 " + std::to_string(4 * n) +
                      " 10\" preserveAspectRatio=\"none\">";
    for (size_t w = 0; w < n; ++w) {
        if (values[w] <= 0 || most <= 0) continue;
        const int h = std::max(1, 10 * std::min(values[w], most) / most);
        svg += "<rect x=\"" + std::to_string(4 * w) + "\" y=\"" + std::to_string(10 - h) +
               "\" width=\"3\" height=\"" + std::to_string(h) + "\"/>";
    }
    return svg + "</svg>";
}

int MostInAWeek(const ClassReport& report) {
    int most = 0;
    for (const PupilFigures& p : report.figures.pupils) {
        for (int count : p.weeks.exercises) most = std::max(most, count);
    }
    return most;
}

std::string WeeksCell(const PupilFigures& p, int most) {
    std::string numbers;
    for (int count : p.weeks.exercises) {
        numbers += (numbers.empty() ? "" : " ") + std::to_string(count);
    }
    return std::string("<td class=\"weeks") + (p.weeks.NothingThisWeek() ? " idle" : "") +
           "\"><i>" + numbers + "</i>" + WeekBars(p.weeks.exercises, most) + "</td>";
}

std::string LastDayCell(const PupilFigures& p) {
    const std::string day = p.weeks.lastDay < 0 ? "-" : ShortDay(p.weeks.lastDay);
    return std::string("<td") + (p.weeks.NothingThisWeek() ? " class=\"idle\"" : "") + ">" + day +
           (p.weeks.NothingThisWeek() ? std::string(" ") + kNothingThisWeekMark : "") + "</td>";
}

// The table's layout is fixed (a class of any size is laid out from its head
// alone), so a subject's title does not widen its columns: over too few of
// them it would run into the next heading. The columns of such a subject
// are given the width of the title's longest word, at a bold capital's
// width, shared out among them; "" when its columns hold it as they are
// (a narrow column of a chapter nobody worked included).
std::string TitleWidth(const std::string& title, size_t columns) {
    constexpr double kBoldCapitalEm = 0.8, kPaddingEm = 0.6, kNarrowColumnEm = 1.4;
    size_t longest = 0, word = 0;
    for (char c : title + ' ') {
        word = c == ' ' ? 0 : word + 1;
        longest = std::max(longest, word);
    }
    const double each =
        (static_cast<double>(longest) * kBoldCapitalEm + kPaddingEm) / static_cast<double>(columns);
    if (each <= kNarrowColumnEm) return "";
    const int tenths = static_cast<int>(each * 10 + 0.99);
    return " style=\"width:" + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) +
           "em\"";
}

void Head(HtmlOut& out, const ClassReport& report) {
    const auto& course = CourseChapters();
    out += "<colgroup><col class=\"name\">";
    for (size_t i = 0; i < course.size();) {
        size_t n = 0;
        while (i + n < course.size() && course[i + n].subject == course[i].subject) ++n;
        const std::string width = TitleWidth(course[i].subjectTitle, n);
        for (size_t end = i + n; i < end; ++i) {
            out += !width.empty()        ? "<col" + width + ">"
                   : Unworked(report, i) ? "<col class=\"empty\">"
                                         : "<col>";
        }
    }
    out += "<col class=\"weeks\"><col class=\"last\">";
    out += "</colgroup>\n<thead>\n<tr><th class=\"name\" rowspan=\"2\">Élève</th>";
    for (size_t i = 0; i < course.size();) {
        size_t n = 0;
        while (i + n < course.size() && course[i + n].subject == course[i].subject) ++n;
        out +=
            "<th colspan=\"" + std::to_string(n) + "\">" + Html(course[i].subjectTitle) + "</th>";
        i += n;
    }
    const WeekSpan& span = report.figures.span;
    out += "<th rowspan=\"2\">Semaines<br>" + ShortDay(span.firstMonday) + " → " +
           ShortDay(span.MondayOfWeek(span.weeks - 1)) +
           "</th><th rowspan=\"2\">Dernier<br>jour</th>";
    out += "</tr>\n<tr>";
    for (const CourseChapter& c : course) {
        out += "<th title=\"" + Html(c.title) + "\">" + Html(std::string(1, c.Letter())) + "</th>";
    }
    out += "</tr>\n</thead>\n";
}

void Body(HtmlOut& out, const ClassReport& report) {
    out += "<tbody>\n";
    const int most = MostInAWeek(report);
    for (const PupilFigures& p : report.figures.pupils) {
        out += "<tr><th class=\"name\">" + Html(p.name) + "</th>";
        for (const ChapterFigure& f : p.chapters) out += PupilCell(f);
        out += WeeksCell(p, most) + LastDayCell(p) + "</tr>\n";
    }
    out += "</tbody>\n";
}

// The class's exercises, week by week.
std::vector<int> ClassWeekTotals(const ClassReport& report) {
    std::vector<int> totals(static_cast<size_t>(report.figures.span.weeks), 0);
    for (const auto& chapter : report.figures.chapterWeeks) {
        for (size_t w = 0; w < chapter.size(); ++w) totals[w] += chapter[w].exercises;
    }
    return totals;
}

void Foot(HtmlOut& out, const ClassReport& report) {
    out += "<tfoot>\n<tr><th class=\"name\">Classe</th>";
    for (const ChapterSummary& s : report.figures.chapters) {
        out += s.pupils == 0
                   ? "<td class=\"none\">-</td>"
                   : "<td><b>" + std::to_string(s.average) + "</b>" + Bar(s.average) + "</td>";
    }
    const std::vector<int> totals = ClassWeekTotals(report);
    std::string numbers;
    for (int t : totals) numbers += (numbers.empty() ? "" : " ") + std::to_string(t);
    out += "<td class=\"weeks\" rowspan=\"3\"><i>" + numbers + "</i>" +
           WeekBars(totals, *std::max_element(totals.begin(), totals.end())) +
           "</td><td rowspan=\"3\"></td>";
    out += "</tr>\n<tr><th class=\"name\">Élèves</th>";
    for (const ChapterSummary& s : report.figures.chapters) {
        out += "<td><b>" + std::to_string(s.pupils) + "</b></td>";
    }
    out += "</tr>\n<tr><th class=\"name\">Progrès par semaine</th>";
    for (const auto& weeks : report.figures.chapterWeeks) {
        std::vector<int> tenths;
        for (const ChapterWeek& w : weeks) tenths.push_back(w.exercises == 0 ? 0 : w.Tenths());
        const bool any = std::any_of(weeks.begin(), weeks.end(),
                                     [](const ChapterWeek& w) { return w.exercises > 0; });
        out += any ? "<td>" + WeekBars(tenths, 10) + "</td>" : "<td class=\"none\">-</td>";
    }
    out += "</tr>\n</tfoot>\n";
}

// The chapters' titles, one line per subject.
void Titles(HtmlOut& out) {
    const auto& course = CourseChapters();
    out += "<div class=\"titles\">";
    for (size_t i = 0; i < course.size(); ++i) {
        const bool first = i == 0 || course[i - 1].subject != course[i].subject;
        if (first)
            out += std::string(i == 0 ? "" : "</p>") + "<p><b>" + Html(course[i].subjectTitle) +
                   "</b> : ";
        else
            out += " · ";
        out += Html(course[i].title);
    }
    out += "</p></div>\n";
}

void Notes(HtmlOut& out, const ClassReport& report) {
    const Legend& legend = ReportLegend();
    out += "<div class=\"notes\">";
    for (const std::string* text : {&legend.cell, &legend.notWorked, &legend.weakest,
                                    &legend.classAverage, &legend.pupils, &legend.kept}) {
        out += "<p>" + Escaped(*text) + "</p>";
    }
    if (report.journal) {
        for (const std::string* text : {&legend.weeks, &legend.nothingThisWeek}) {
            out += "<p>" + Escaped(*text) + "</p>";
        }
        out +=
            "<p>Progrès par semaine : une barre par semaine, la part d'exercices justes "
            "(pleine : 10 sur 10).</p>";
    } else {
        out += "<p>" + Escaped(ReportLegend().noJournal) + "</p>";
    }
    if (!report.skipped.empty() || !report.journalSkipped.empty()) {
        out += "<p><b>Fichiers non comptés (laissés tels quels) :</b> ";
        std::string items;
        for (const SkippedFile& f : report.skipped) {
            items += (items.empty() ? "" : " ; ") + Html(f.fileName) + " : " + Escaped(f.reason);
        }
        for (const SkippedJournalLine& l : report.journalSkipped) {
            items += (items.empty() ? "" : " ; ") + Escaped(JournalLineWords(l));
        }
        out += items + ".</p>";
    }
    out += "</div>\n";
}

}  // namespace

void WriteClassHtml(const ClassReport& report, const ByteSink& sink) {
    const std::string title = "KAMIX : bilan de la classe, le " + report.date;
    HtmlOut out(sink);
    out += "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n";
    out += "<title>" + Escaped(title) + "</title>\n<style>" + std::string(kStyle) +
           "</style>\n</head>\n";
    // A small class is printed large: its rows have the page to themselves.
    out += report.figures.pupils.size() <= kFewPupils ? "<body class=\"few\">\n" : "<body>\n";
    out += "<h1>" + Escaped(title) + "</h1>\n";
    out += "<p>Classe : " + Escaped(report.className) + " · " +
           std::to_string(report.figures.pupils.size()) +
           (report.figures.pupils.size() == 1 ? " élève" : " élèves") + " · semaines " +
           PeriodWords(report.figures.span) + "</p>\n<table>\n";
    Head(out, report);
    Body(out, report);
    Foot(out, report);
    out += "</table>\n";
    Titles(out);
    Notes(out, report);
    out += "</body>\n</html>\n";
}

std::string ClassHtml(const ClassReport& report) {
    std::string text;
    WriteClassHtml(report, [&](std::string_view bytes) { text += bytes; });
    return text;
}

}  // namespace kamix::classview
