// The HTML form: one table of the whole class, the subjects side by side,
// each cell a bar as long as the average (a CSS width) with the average and
// the count in figures, so that the page reads in black and white too. One
// file with its style inline, no script and nothing to fetch; printed, it
// fills an A4 page in landscape (more pages for a large class, the head of
// the table repeated).
#include "platform/cp437.h"
#include "tools/class/class_report.h"

namespace kamix::classview {
namespace {

constexpr std::string_view kStyle = R"(
@page { size: A4 landscape; margin: 6mm 7mm; }
* { box-sizing: border-box; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { font-family: "DejaVu Sans", Verdana, Arial, sans-serif; font-size: 7.5pt; margin: 0;
       color: #000; }
h1 { font-size: 11pt; margin: 0 0 1mm; }
p { margin: 0 0 0.8mm; }
table { border-collapse: collapse; width: 100%; table-layout: fixed; margin: 1mm 0; }
th, td { border: 0.2mm solid #888; padding: 0.2mm 0.5mm; vertical-align: top; }
col.name { width: 33mm; }
th { font-weight: bold; text-align: center; }
th.name { text-align: left; overflow-wrap: anywhere; }
thead th { background: #e4e4e4; }
tr { break-inside: avoid; }
td { height: 4.9mm; white-space: nowrap; }
td b { font-size: 8pt; }
td i { font-style: normal; color: #444; font-size: 6pt; float: right; padding-top: 0.6mm; }
.bar { display: block; height: 1.2mm; margin-top: 0.3mm; background: #3f6fb5; }
td.weak { background: #fbd9d3; }
td.weak .bar { background: #c0392b; }
td.none { color: #999; text-align: center; }
tfoot th, tfoot td { background: #f1f1f1; border-top: 0.5mm solid #444; }
tfoot td { height: auto; }
tfoot .bar { background: #555; }
.titles, .notes { font-size: 6.5pt; }
.notes { columns: 2; column-gap: 6mm; }
.titles p, .notes p { margin: 0; }
)";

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

void Head(std::string& out) {
    const auto& course = CourseChapters();
    out += "<colgroup><col class=\"name\">";
    for (size_t i = 0; i < course.size(); ++i) out += "<col>";
    out += "</colgroup>\n<thead>\n<tr><th class=\"name\" rowspan=\"2\">Élève</th>";
    for (size_t i = 0; i < course.size();) {
        size_t n = 0;
        while (i + n < course.size() && course[i + n].subject == course[i].subject) ++n;
        out +=
            "<th colspan=\"" + std::to_string(n) + "\">" + Html(course[i].subjectTitle) + "</th>";
        i += n;
    }
    out += "</tr>\n<tr>";
    for (const CourseChapter& c : course) {
        out += "<th title=\"" + Html(c.title) + "\">" + Html(std::string(1, c.Letter())) + "</th>";
    }
    out += "</tr>\n</thead>\n";
}

void Body(std::string& out, const ClassReport& report) {
    out += "<tbody>\n";
    for (const PupilFigures& p : report.figures.pupils) {
        out += "<tr><th class=\"name\">" + Html(p.name) + "</th>";
        for (const ChapterFigure& f : p.chapters) out += PupilCell(f);
        out += "</tr>\n";
    }
    out += "</tbody>\n";
}

void Foot(std::string& out, const ClassReport& report) {
    out += "<tfoot>\n<tr><th class=\"name\">Classe</th>";
    for (const ChapterSummary& s : report.figures.chapters) {
        out += s.pupils == 0
                   ? "<td class=\"none\">-</td>"
                   : "<td><b>" + std::to_string(s.average) + "</b>" + Bar(s.average) + "</td>";
    }
    out += "</tr>\n<tr><th class=\"name\">Élèves</th>";
    for (const ChapterSummary& s : report.figures.chapters) {
        out += "<td>" + std::to_string(s.pupils) + "</td>";
    }
    out += "</tr>\n</tfoot>\n";
}

// The chapters' titles, one line per subject.
void Titles(std::string& out) {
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

void Notes(std::string& out, const ClassReport& report) {
    const Legend& legend = ReportLegend();
    out += "<div class=\"notes\">";
    for (const std::string* text : {&legend.cell, &legend.notWorked, &legend.weakest,
                                    &legend.classAverage, &legend.pupils, &legend.kept}) {
        out += "<p>" + Escaped(*text) + "</p>";
    }
    if (!report.skipped.empty()) {
        out += "<p><b>Fichiers non comptés (laissés tels quels) :</b> ";
        for (size_t i = 0; i < report.skipped.size(); ++i) {
            const SkippedFile& f = report.skipped[i];
            out += (i > 0 ? " ; " : "") + Html(f.fileName) + " : " + Escaped(f.reason);
        }
        out += ".</p>";
    }
    out += "</div>\n";
}

}  // namespace

std::string ClassHtml(const ClassReport& report) {
    const std::string title = "KAMIX : bilan de la classe, le " + report.date;
    std::string out = "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n";
    out += "<title>" + Escaped(title) + "</title>\n<style>" + std::string(kStyle) +
           "</style>\n</head>\n<body>\n";
    out += "<h1>" + Escaped(title) + "</h1>\n";
    out += "<p>Dossier : " + Escaped(report.folder) + " · " +
           std::to_string(report.figures.pupils.size()) +
           (report.figures.pupils.size() == 1 ? " élève" : " élèves") + "</p>\n<table>\n";
    Head(out);
    Body(out, report);
    Foot(out, report);
    out += "</table>\n";
    Titles(out);
    Notes(out, report);
    out += "</body>\n</html>\n";
    return out;
}

}  // namespace kamix::classview
