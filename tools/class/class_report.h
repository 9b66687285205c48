// The class overview's three forms: a printable page of text lines (code
// page 437, for the printer, the terminal and a text file), a CSV file for a
// spreadsheet and a self-contained HTML page with bars. Each says the same
// figures, with the same marks and the same explanations.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/class/class_figures.h"
#include "tools/class/class_folder.h"

namespace kamix::classview {

struct ClassReport {
    std::string className;  // UTF-8
    std::string date;       // "30/12/2026"
    ClassFigures figures;
    std::vector<SkippedFile> skipped;
    bool journal = false;  // the folder has a journal
    std::vector<SkippedJournalLine> journalSkipped;
};

// A folder read into its report, as the class overview's every form needs
// it: the figures of the day `day` (days as in class_weeks.h), the weeks
// from `since` or the default span.
struct ClassRead {
    ClassFolder folder;  // its pupils' sums included
    ClassReport report;
    std::string error;  // French, UTF-8: why the folder cannot be used; "" when it can
};
ClassRead ReadClassReport(const std::filesystem::path& dir, long day,
                          std::optional<long> since = std::nullopt);

// Today, on the computer's clock and in its time zone, as a day number.
long Today();

// The explanations every form gives, French, UTF-8, one sentence each.
struct Legend {
    std::string cell, notWorked, weakest, classAverage, pupils, kept;
    std::string weeks, nothingThisWeek, chapterWeeks, noJournal;
};
const Legend& ReportLegend();

// The mark of a pupil who did nothing in the report's week.
inline constexpr char kNothingThisWeekMark = '!';

// "semaine du 14/12", the heading of a week of the span.
std::string WeekHeading(const WeekSpan& span, int week);

// "JOURNAL.CSV, ligne 12 : ...": a journal line left aside, UTF-8.
std::string JournalLineWords(const SkippedJournalLine& line);

// The period the journal's figures cover: "du 30/11/2026 au 30/12/2026".
std::string PeriodWords(const WeekSpan& span);

// "CALCUL C, CALCUL MENTAL B": a pupil's weakest chapters, UTF-8.
std::string WeakestWords(const PupilFigures& pupil);

// Lines of at most 80 characters where the names allow it (a name is never
// cut, so a very long one widens its table), code page 437, given to `line`
// one at a time as they are made.
void WriteClassPage(const ClassReport& report, const std::function<void(const std::string&)>& line);
// The same lines, collected.
std::vector<std::string> ClassPageLines(const ClassReport& report);

// The bytes of a form, given to a sink a piece at a time as they are made.
using ByteSink = std::function<void(std::string_view)>;

// UTF-8 with a byte-order mark, ";" between fields, CR LF: as a French
// spreadsheet opens it. A table of the pupils, then one of the chapters,
// then the files left aside.
void WriteClassCsv(const ClassReport& report, const ByteSink& out);
std::string ClassCsv(const ClassReport& report);

// One page, nothing to fetch and no script: inline CSS, the bars as CSS
// widths and small inline SVG, printed on A4 landscape.
void WriteClassHtml(const ClassReport& report, const ByteSink& out);
std::string ClassHtml(const ClassReport& report);

}  // namespace kamix::classview
