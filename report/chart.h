// The figures and the bar chart of a subject's report: one bar per run
// column of the ResultTable, as high as the run's average score, with the
// number of exercises counted in the run under the axis.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "records/results_file.h"
#include "records/text_bank.h"
#include "toolkit/ui.h"

namespace kamix {

// Scores summed up as the report sums them: each score weighted by its
// attempts, the mean taken down. Only a hand-edited results file holds
// values outside the ranges the program writes: a score is taken within
// 0..10 and its attempts within 0..32767 before they count, so the mean
// stays in 0..10; a count beyond 16 bits is given as 32767.
class WeightedScore {
public:
    void Add(int16_t score, int16_t attempts);
    int16_t Mean() const;   // 0 when nothing was counted
    int16_t Count() const;  // the attempts counted

private:
    long sum_ = 0, count_ = 0;
};

// ReportFigures: 1..5 the average score of run columns 1..5 of a subject
// (0..10, taken down), 6..10 the number of exercises counted in them.
using ReportFigures = std::array<int16_t, 21>;

// The figures of `subject`: per run column, the WeightedScore of its
// chapters. Subject slots 4 and 5 hold no subject and give zeros.
ReportFigures ComputeReportFigures(const ResultTable& table, int subject);

// Draws rows 3 to 25 from ReportFigures: the axes and the scale, the four
// labels (messages 68 to 71), the counts on row 20 and the five bars. An
// average outside 0..10 is drawn as the nearest of the two, so no bar leaves
// rows 7 to 16.
void DrawReportChart(Ui& ui, const TextBank& texts, const ReportFigures& figures);

// A number in the report's "###_ " form: right-aligned in three characters
// and a blank; a number that does not fit is written in full after a "%".
std::string CountField(long n);

}  // namespace kamix
