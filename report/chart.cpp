#include "report/chart.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/text.h"
#include "toolkit/screen.h"

namespace kamix {
namespace {

constexpr int kRunColumns = 5;
constexpr int kChapters = 10;
constexpr int16_t kMaxCount = INT16_MAX;

// Rows of the chart: the bars stand on the axis of row 17 and reach row 7
// for an average of 10.
constexpr int kAxisRow = 17;
constexpr int kCountRow = 20;

// The bars of run columns 1..5, each in a bright colour of its own.
constexpr Slot kBarColours[kRunColumns] = {Slot::kBrightBlue, Slot::kBrightGreen, Slot::kBrightCyan,
                                           Slot::kBrightRed, Slot::kBrightMagenta};

// Writes a label cut at column 80, so that a long message never runs on
// into the next row.
void WriteLabel(Ui& ui, int row, int col, std::string_view text, Colour fg, Colour bg) {
    WriteAt(ui, row, col, text.substr(0, static_cast<size_t>(kCols - col + 1)), fg, bg);
}

void DrawAxes(Ui& ui) {
    const auto& ct = ui.ColourTable;
    const Colour fg = ct[Slot::kWhite], bg = ct[Slot::kDark];
    for (int row = 6; row < kAxisRow; ++row) WriteAt(ui, row, 19, "\xB3", fg, bg);
    WriteAt(ui, kAxisRow, 19, "\xC0" + std::string(50, '\xC4'), fg, bg);
    WriteAt(ui, 7, 16, "10 \xB4", fg, bg);
    WriteAt(ui, 12, 16, " 5 \xB4", fg, bg);
}

void DrawLabels(Ui& ui, const TextBank& texts, const ReportFigures& figures) {
    const auto& ct = ui.ColourTable;
    WriteLabel(ui, 7, 10, texts[TextLine::kChartScale], ct[Slot::kWhite], ct[Slot::kGreen]);
    WriteLabel(ui, 18, 19, texts[TextLine::kChartRuns], ct[Slot::kWhite], ct[Slot::kGreen]);
    WriteLabel(ui, 19, 12, texts[TextLine::kChartRunNumbers], ct[Slot::kBrightCyan],
               ct[Slot::kDark]);
    WriteLabel(ui, kCountRow, 7, texts[TextLine::kChartExercises], ct[Slot::kBrightCyan],
               ct[Slot::kDark]);
    for (int c = 1; c <= kRunColumns; ++c) {
        WriteAt(ui, kCountRow, 10 * c + 13, CountField(figures[c + 5]), ct[Slot::kBrightCyan],
                ct[Slot::kDark]);
    }
}

// The bar of run column c, and its average written in it when the run
// counted any exercise.
void DrawBar(Ui& ui, const ReportFigures& figures, int c) {
    const auto& ct = ui.ColourTable;
    const int a = std::clamp<int>(figures[c], 0, 10);
    // The bars take the three shades ░ ▒ ▓ in turn.
    const char fill = static_cast<char>(kPatternCell + (c - 1) % 3);
    const std::string row(10, fill);
    for (int r = kAxisRow - a; r < kAxisRow; ++r) {
        WriteAt(ui, r, 10 * c + 10, row, ct[kBarColours[c - 1]], ct[Slot::kBlue]);
    }
    if (figures[c + 5] == 0) return;
    const int labelRow = static_cast<int>(RoundHalfEven((33 - a) / 2.0));
    WriteAt(ui, labelRow, 10 * c + 13, CountField(a), ct[Slot::kWhite], ct[Slot::kDark]);
}

}  // namespace

std::string CountField(long n) {
    std::string digits = std::to_string(n);
    if (digits.size() > 3) return "%" + digits + " ";
    return std::string(3 - digits.size(), ' ') + digits + " ";
}

void WeightedScore::Add(int16_t score, int16_t attempts) {
    const long tries = std::max<long>(attempts, 0);
    sum_ += std::clamp<long>(score, 0, 10) * tries;
    count_ += tries;
}

int16_t WeightedScore::Mean() const {
    return static_cast<int16_t>(count_ == 0 ? 0 : sum_ / count_);
}

int16_t WeightedScore::Count() const {
    return static_cast<int16_t>(std::min<long>(count_, kMaxCount));
}

ReportFigures ComputeReportFigures(const ResultTable& table, int subject) {
    const ResultPlane &scores = table.Scores, &attempts = table.Attempts;
    ReportFigures figures{};
    for (int c = 1; c <= kRunColumns; ++c) {
        WeightedScore run;
        for (int ch = 1; ch <= kChapters; ++ch) {
            const int r = ResultRow(subject, ch);
            run.Add(scores[r][c], attempts[r][c]);
        }
        figures[c] = run.Mean();
        figures[c + 5] = run.Count();
    }
    return figures;
}

void DrawReportChart(Ui& ui, const TextBank& texts, const ReportFigures& figures) {
    const auto& ct = ui.ColourTable;
    FillBox(ui, 1, 3, kCols, kRows - 2, ' ', ct[Slot::kDark], ct[Slot::kDark]);
    DrawAxes(ui);
    DrawLabels(ui, texts, figures);
    for (int c = 1; c <= kRunColumns; ++c) DrawBar(ui, figures, c);
}

}  // namespace kamix
