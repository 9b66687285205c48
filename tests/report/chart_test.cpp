#include "report/chart.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "tests/harness.h"
#include "toolkit/screen.h"

namespace kamix {
namespace {

// A pupil's results and the chart drawn from them.
struct Chart : test::Harness {
    Chart() {
        g.records.TextBank[TextLine::kChartScale] = "Note";
        g.records.TextBank[TextLine::kChartRuns] = Cp437("Séances");
        g.records.TextBank[TextLine::kChartRunNumbers] = "Nombre";
        g.records.TextBank[TextLine::kChartExercises] = "d'ex.";
    }
    // One result row of the subject: score and attempts in a run column.
    void Set(int subject, int chapter, int column, int16_t score, int16_t attempts) {
        const int r = 10 * subject + chapter - 10;
        g.records.Results.Scores[r][column] = score;
        g.records.Results.Attempts[r][column] = attempts;
    }
    ReportFigures Figures(int subject) const {
        const PupilResults& r = g.records.Results;
        return ComputeReportFigures(r, subject);
    }
    void Draw(int subject) { DrawReportChart(g.ui, g.records.TextBank, Figures(subject)); }
    // The ten cells of run column c's bar on a row.
    std::string Bar(int row, int c) const { return Cells(row, 10 * c + 10, 10); }
    // The five cells of the "###_ " field of run column c on a row.
    std::string Field(int row, int c) const { return Cells(row, 10 * c + 13, 4); }
    // The highest row of column c's bar, 0 for none. The bar's first cell
    // is never covered by the average written in it.
    int BarTop(int c) const {
        for (int row = 3; row <= 16; ++row) {
            if (Cells(row, 10 * c + 10, 1) != " ") return row;
        }
        return 0;
    }
};

TEST(ReportFigures, AveragesAreWeightedByAttemptsAndTakenDown) {
    Chart h;
    h.Set(2, 1, 1, 7, 2);
    h.Set(2, 4, 1, 8, 1);  // (14 + 8) / 3 = 7.33
    h.Set(2, 10, 3, 10, 4);
    h.Set(1, 1, 2, 9, 9);  // another subject: not in subject 2's figures
    h.Set(3, 1, 2, 2, 1);
    const ReportFigures figures = h.Figures(2);
    const std::array<int16_t, 11> expected = {0, 7, 0, 10, 0, 0, 3, 0, 4, 0, 0};
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(figures[i], expected[i]) << "element " << i;
}

TEST(ReportFigures, HandEditedValuesStayWithinTheChart) {
    Chart h;
    h.Set(1, 1, 1, 99, 1);  // a score above 10 counts as 10
    h.Set(1, 1, 2, -4, 3);  // a negative score counts as 0
    h.Set(1, 2, 2, 6, 1);
    h.Set(1, 1, 3, 8, -20);  // negative attempts count as none
    h.Set(1, 2, 3, 5, 2);
    for (int ch = 1; ch <= 10; ++ch) h.Set(1, ch, 4, 9, 32767);  // 327670 attempts
    h.Set(1, 1, 5, 10, 30000);  // sum 300000 + 0: beyond 16 bits, still exact
    h.Set(1, 2, 5, 0, 30000);
    const ReportFigures figures = h.Figures(1);
    EXPECT_EQ(figures[1], 10);
    EXPECT_EQ(figures[2], 1);  // (0 + 6) / 4
    EXPECT_EQ(figures[3], 5);
    EXPECT_EQ(figures[8], 2);
    EXPECT_EQ(figures[4], 9);
    EXPECT_EQ(figures[9], 32767);  // the count is held at the 16-bit limit
    EXPECT_EQ(figures[5], 5);
    EXPECT_EQ(figures[10], 32767);
}

TEST(ReportChart, CountFieldFormat) {
    const std::vector<std::pair<long, std::string>> cases = {
        {0, "  0 "},      {7, "  7 "},        {10, " 10 "}, {999, "999 "},
        {1000, "%1000 "}, {32767, "%32767 "}, {-5, " -5 "}, {-100, "%-100 "}};
    for (const auto& [n, text] : cases) EXPECT_EQ(CountField(n), text) << n;
}

TEST(ReportChart, DrawsAxesScaleAndLabelsAndLeavesTheHeaderRows) {
    Chart h;
    for (const auto& [row, text] : {std::pair{1, "header"}, {2, "title"}, {25, "stale"}}) {
        WriteAt(h.g.ui, row, 1, text, Colour::kLightGrey, Colour::kBlack);
    }
    h.Draw(4);  // slot 4 holds no subject: axes, labels, zeros, no bar
    EXPECT_EQ(h.Cells(1, 1, 6), "header");
    EXPECT_EQ(h.Cells(2, 1, 5), "title");
    EXPECT_EQ(h.Row(25), std::string(80, ' '));
    for (int row = 6; row <= 16; ++row) {
        EXPECT_EQ(h.Cells(row, 19, 1), row == 7 || row == 12 ? "┤" : "│") << row;
    }
    EXPECT_EQ(
        h.Cells(17, 19, 51), "└" + [] {
            std::string s;
            for (int i = 0; i < 50; ++i) s += "─";
            return s;
        }());
    EXPECT_EQ(h.Cells(17, 70, 1), " ");
    EXPECT_EQ(h.Cells(7, 10, 10), "Note  10 ┤");
    EXPECT_EQ(h.Cells(12, 16, 4), " 5 ┤");
    EXPECT_EQ(h.Cells(18, 19, 7), "Séances");
    EXPECT_EQ(h.Cells(19, 12, 6), "Nombre");
    EXPECT_EQ(h.Cells(20, 7, 5), "d'ex.");
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(h.Cells(20, 10 * c + 10, 10), "     0    ") << c;
    const auto& ct = h.g.ui.ColourTable;
    EXPECT_EQ(h.platform.Attr(7, 10), Attribute(ct[Slot::kWhite], ct[Slot::kGreen]));
    EXPECT_EQ(h.platform.Attr(7, 16), Attribute(ct[Slot::kWhite], ct[Slot::kDark]));
    EXPECT_EQ(h.platform.Attr(20, 23), Attribute(ct[Slot::kBrightCyan], ct[Slot::kDark]));
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(h.BarTop(c), 0) << c;
}

TEST(ReportChart, BarsAndTheirAverages) {
    Chart h;
    h.Set(1, 1, 1, 0, 3);  // all wrong: no bar, 0 on row 16
    h.Set(1, 2, 3, 7, 2);  // 7 and 8 give 7: rows 10 to 16, 7 on row 13
    h.Set(1, 3, 3, 8, 1);
    h.Set(1, 1, 4, 10, 1);   // full height: rows 7 to 16, 10 on row 12
    h.Set(1, 1, 5, 5, 600);  // a count above 999
    h.Set(1, 2, 5, 5, 500);
    h.Draw(1);
    EXPECT_EQ(h.BarTop(1), 0);
    EXPECT_EQ(h.Field(16, 1), "  0 ");
    EXPECT_EQ(h.Field(20, 1), "  3 ");
    // Column 2 is free: no bar, no number in the bar area, a count of 0.
    EXPECT_EQ(h.BarTop(2), 0);
    for (int row = 3; row <= 16; ++row) EXPECT_EQ(h.Bar(row, 2), std::string(10, ' ')) << row;
    EXPECT_EQ(h.Field(20, 2), "  0 ");

    EXPECT_EQ(h.BarTop(3), 10);
    EXPECT_EQ(h.Bar(9, 3), std::string(10, ' '));
    EXPECT_EQ(h.Bar(16, 3), "▓▓▓▓▓▓▓▓▓▓");
    EXPECT_EQ(h.Bar(13, 3), "▓▓▓  7 ▓▓▓");
    EXPECT_EQ(h.Field(20, 3), "  3 ");

    EXPECT_EQ(h.BarTop(4), 7);
    EXPECT_EQ(h.Bar(7, 4), "░░░░░░░░░░");
    EXPECT_EQ(h.Field(12, 4), " 10 ");
    EXPECT_EQ(h.Bar(6, 4), std::string(10, ' '));

    EXPECT_EQ(h.BarTop(5), 12);
    EXPECT_EQ(h.Bar(12, 5), "▒▒▒▒▒▒▒▒▒▒");
    EXPECT_EQ(h.Field(14, 5), "  5 ");
    EXPECT_EQ(h.Cells(20, 63, 6), "%1100 ");

    const auto& ct = h.g.ui.ColourTable;
    EXPECT_EQ(h.platform.Attr(16, 40),
              Attribute(ct[Slot::kBrightCyan], ct[Slot::kBlue]));  // column 3: slot 45
    EXPECT_EQ(h.platform.Attr(13, 43),
              Attribute(ct[Slot::kWhite], ct[Slot::kDark]));  // its average
    EXPECT_EQ(h.platform.Attr(7, 59), Attribute(ct[Slot::kBrightRed], ct[Slot::kBlue]));
}

TEST(ReportChart, AverageRowsFollowTheTable) {
    // The average is written on the row nearest to (33 - a) / 2, halves to even.
    const std::array<int, 11> rows = {16, 16, 16, 15, 14, 14, 14, 13, 12, 12, 12};
    for (int a = 0; a <= 10; ++a) {
        Chart h;
        h.Set(1, 1, 1, static_cast<int16_t>(a), 1);
        h.Draw(1);
        EXPECT_EQ(h.Field(rows[a], 1), CountField(a).substr(0, 4)) << a;
        EXPECT_EQ(h.BarTop(1), a == 0 ? 0 : 17 - a) << a;
    }
}

TEST(ReportChart, AveragesOutsideTheScaleAreDrawnAtItsEnds) {
    Chart h;
    ReportFigures figures{};
    figures[1] = 14;
    figures[6] = 2;
    figures[2] = -3;
    figures[7] = 2;
    DrawReportChart(h.g.ui, h.g.records.TextBank, figures);
    EXPECT_EQ(h.BarTop(1), 7);
    EXPECT_EQ(h.Bar(6, 1), std::string(10, ' '));
    EXPECT_EQ(h.Field(12, 1), " 10 ");
    EXPECT_EQ(h.BarTop(2), 0);
    EXPECT_EQ(h.Field(16, 2), "  0 ");
}

}  // namespace
}  // namespace kamix
