// Counting finished exercises into the pupil's results of the current run.
#pragma once

#include "toolkit/globals.h"

namespace kamix {

// The result row of a subject's chapter: 10 x subject + chapter - 10.
constexpr int ResultRow(int subject, int chapter) {
    return 10 * subject + chapter - 10;
}

// Counts one attempt of chapter Chapter of Subject with the verdict in
// ResultFlag (not 0: right): the pass and the attempt go into the run's
// column, whose score becomes the share done right, in whole tenths.
void ScoreExercise(Globals& g);

}  // namespace kamix
