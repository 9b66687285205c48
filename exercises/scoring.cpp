#include "exercises/scoring.h"

namespace kamix {

void ScoreExercise(PupilResults& results, int subject, int chapter, bool right) {
    const int r = ResultRow(subject, chapter);
    if (right) ++results.PassCount[r];
    int16_t& attempts = results.Attempts[r][results.RunColumn];
    ++attempts;
    // Integer division is the floor of the quotient: both counts are positive.
    results.Scores[r][results.RunColumn] =
        static_cast<int16_t>(10 * results.PassCount[r] / attempts);
}

}  // namespace kamix
