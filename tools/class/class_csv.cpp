// The CSV form: every column means one thing, so a spreadsheet can sort,
// filter and chart it. The pupils' table comes first, with its header on
// the first line; the chapters' table and the files left aside follow, each
// after an empty line.
#include "platform/cp437.h"
#include "platform/text.h"
#include "tools/class/class_report.h"

namespace kamix::classview {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A field as RFC 4180 quotes it, with ";" as the separator. A field that a
// spreadsheet would take for a formula (a name typed as "=1+1", "-1-1" or
// "@SUM(...)") starts with "'", so that it stays text.
std::string Field(const std::string& utf8) {
    const bool formula =
        !utf8.empty() && std::string_view("=+-@\t\r").find(utf8[0]) != std::string_view::npos;
    const std::string text = formula ? "'" + utf8 : utf8;
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// Rows to the sink as they are made.
class Csv {
public:
    explicit Csv(const ByteSink& out) : out_(out) { out_(kByteOrderMark); }
    void Row(const std::vector<std::string>& fields) {
        std::string row;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) row += ';';
            row += Field(fields[i]);
        }
        out_(row + "\r\n");
    }

private:
    const ByteSink& out_;
};

// "Semaine du 14/12".
std::string Capitalised(std::string text) {
    if (!text.empty()) text[0] = AsciiUpper(text[0]);
    return text;
}

std::string ChapterName(const CourseChapter& c) {
    return Utf8FromCp437(c.subjectTitle) + " " + c.Letter();
}

void PupilsTable(Csv& csv, const ClassReport& report) {
    std::vector<std::string> head = {"Élève", "Fichier"};
    for (const CourseChapter& c : CourseChapters()) {
        head.push_back(ChapterName(c) + " moyenne");
        head.push_back(ChapterName(c) + " exercices");
    }
    head.push_back("Chapitres les plus faibles (*)");
    const WeekSpan& span = report.figures.span;
    for (int w = 0; w < span.weeks; ++w)
        head.push_back(Capitalised(WeekHeading(span, w)) + " exercices");
    head.push_back("Dernier jour de travail");
    head.push_back("Rien cette semaine");
    csv.Row(head);
    for (const PupilFigures& p : report.figures.pupils) {
        std::vector<std::string> row = {Utf8FromCp437(p.name), Utf8FromCp437(p.fileName)};
        for (const ChapterFigure& f : p.chapters) {
            // No average for a chapter not worked, so that the spreadsheet's
            // own means leave it out.
            row.push_back(f.Worked() ? std::to_string(f.average) : "");
            row.push_back(std::to_string(f.exercises));
        }
        row.push_back(WeakestWords(p));
        for (int count : p.weeks.exercises) row.push_back(std::to_string(count));
        row.push_back(p.weeks.lastDay < 0 ? "" : LongDay(p.weeks.lastDay));
        row.push_back(p.weeks.NothingThisWeek() ? "oui" : "");
        csv.Row(row);
    }
}

void ChaptersTable(Csv& csv, const ClassReport& report) {
    std::vector<std::string> head = {"Chapitre", "Titre",
                                     "Moyenne de la classe (chaque élève compte une fois)",
                                     "Élèves qui l'ont travaillé", "Exercices faits par la classe"};
    const WeekSpan& span = report.figures.span;
    for (int w = 0; w < span.weeks; ++w) {
        const std::string week = Capitalised(WeekHeading(span, w));
        head.push_back(week + " justes sur 10");
        head.push_back(week + " exercices");
    }
    csv.Row(head);
    const auto& course = CourseChapters();
    for (size_t i = 0; i < course.size(); ++i) {
        const ChapterSummary& s = report.figures.chapters[i];
        const std::string& title = course[i].title;
        std::vector<std::string> row = {ChapterName(course[i]),
                                        Utf8FromCp437(title.size() > 3 ? title.substr(3) : title),
                                        s.pupils == 0 ? "" : std::to_string(s.average),
                                        std::to_string(s.pupils), std::to_string(s.exercises)};
        for (const ChapterWeek& w : report.figures.chapterWeeks[i]) {
            row.push_back(w.exercises == 0 ? "" : std::to_string(w.Tenths()));
            row.push_back(std::to_string(w.exercises));
        }
        csv.Row(row);
    }
}

}  // namespace

void WriteClassCsv(const ClassReport& report, const ByteSink& out) {
    Csv csv(out);
    PupilsTable(csv, report);
    csv.Row({});
    ChaptersTable(csv, report);
    if (!report.skipped.empty() || !report.journalSkipped.empty()) {
        csv.Row({});
        csv.Row({"Fichier non compté", "Raison"});
        for (const SkippedFile& f : report.skipped) csv.Row({Utf8FromCp437(f.fileName), f.reason});
        for (const SkippedJournalLine& l : report.journalSkipped) {
            csv.Row({std::string(kJournalFile) + ", ligne " + std::to_string(l.number), l.reason});
        }
    }
    const Legend& legend = ReportLegend();
    csv.Row({});
    for (const std::string* text : {&legend.weakest, &legend.kept}) csv.Row({*text});
    csv.Row({report.journal ? legend.weeks : legend.noJournal});
    if (report.journal) csv.Row({legend.chapterWeeks});
    csv.Row({"Bilan de la classe " + report.className + " du " + report.date + " ; semaines " +
             PeriodWords(report.figures.span)});
}

std::string ClassCsv(const ClassReport& report) {
    std::string text;
    WriteClassCsv(report, [&](std::string_view bytes) { text += bytes; });
    return text;
}

}  // namespace kamix::classview
