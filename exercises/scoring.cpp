#include "exercises/scoring.h"

namespace kamix {

void ScoreExercise(Globals& g) {
    const int r = ResultRow(g.Subject, g.Chapter);
    if (g.ResultFlag() != 0) ++g.PassCount[r];
    int16_t& attempts = g.Attempts[r][g.RunColumn];
    ++attempts;
    // Integer division is the floor of the quotient: both counts are positive.
    g.Scores[r][g.RunColumn] = static_cast<int16_t>(10 * g.PassCount[r] / attempts);
}

}  // namespace kamix
