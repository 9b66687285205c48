#include "report/chart.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace kamix {
namespace {

constexpr int kRunColumns = 5;
constexpr int kChapters = 10;
constexpr int16_t kMaxCount = INT16_MAX;

// Rows of the chart: the bars stand on the axis of row 17 and reach row 7
// for an average of 10.
constexpr int kAxisRow = 17;
constexpr int kCountRow = 20;

// Writes a label cut at column 80, so that a long message never runs on
// into the next row.
void WriteLabel(Globals& g, int row, int col, std::string_view text, int fg, int bg) {
    WriteAt(g, row, col, text.substr(0, static_cast<size_t>(kCols - col + 1)), fg, bg);
}

void DrawAxes(Globals& g) {
    const auto& ct = g.ColourTable;
    const int fg = ct[49], bg = ct[28];
    for (int row = 6; row < kAxisRow; ++row) WriteAt(g, row, 19, "\xB3", fg, bg);
    WriteAt(g, kAxisRow, 19, "\xC0" + std::string(50, '\xC4'), fg, bg);
    WriteAt(g, 7, 16, "10 \xB4", fg, bg);
    WriteAt(g, 12, 16, " 5 \xB4", fg, bg);
}

void DrawLabels(Globals& g) {
    const auto& ct = g.ColourTable;
    WriteLabel(g, 7, 10, g.TextBank[68], ct[49], ct[37]);
    WriteLabel(g, 18, 19, g.TextBank[69], ct[49], ct[37]);
    WriteLabel(g, 19, 12, g.TextBank[70], ct[45], ct[28]);
    WriteLabel(g, kCountRow, 7, g.TextBank[71], ct[45], ct[28]);
    for (int c = 1; c <= kRunColumns; ++c) {
        WriteAt(g, kCountRow, 10 * c + 13, CountField(g.ReportFigures[c + 5]), ct[45], ct[28]);
    }
}

// The bar of run column c, and its average written in it when the run
// counted any exercise.
void DrawBar(Globals& g, int c) {
    const auto& ct = g.ColourTable;
    const int a = std::clamp<int>(g.ReportFigures[c], 0, 10);
    const char fill = static_cast<char>(176 + (c - 1) % 3);
    const std::string row(10, fill);
    for (int r = kAxisRow - a; r < kAxisRow; ++r) {
        WriteAt(g, r, 10 * c + 10, row, ct[42 + c], ct[36]);
    }
    if (g.ReportFigures[c + 5] == 0) return;
    const int labelRow = static_cast<int>(RoundHalfEven((33 - a) / 2.0));
    WriteAt(g, labelRow, 10 * c + 13, CountField(a), ct[49], ct[28]);
}

}  // namespace

std::string CountField(long n) {
    std::string digits = std::to_string(n);
    if (digits.size() > 3) return "%" + digits + " ";
    return std::string(3 - digits.size(), ' ') + digits + " ";
}

void ComputeReportFigures(Globals& g) {
    for (int c = 1; c <= kRunColumns; ++c) {
        long sum = 0, n = 0;
        for (int ch = 1; ch <= kChapters; ++ch) {
            const int r = 10 * g.Subject + ch - 10;
            const long score = std::clamp<long>(g.Scores[r][c], 0, 10);
            const long attempts = std::max<long>(g.Attempts[r][c], 0);
            sum += score * attempts;
            n += attempts;
        }
        g.ReportFigures[c] = static_cast<int16_t>(n == 0 ? 0 : sum / n);
        g.ReportFigures[c + 5] = static_cast<int16_t>(std::min<long>(n, kMaxCount));
    }
}

void DrawReportChart(Globals& g) {
    const auto& ct = g.ColourTable;
    FillBox(g, 1, 3, kCols, kRows - 2, ' ', ct[28], ct[28]);
    DrawAxes(g);
    DrawLabels(g);
    for (int c = 1; c <= kRunColumns; ++c) DrawBar(g, c);
}

}  // namespace kamix
