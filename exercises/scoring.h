// Counting finished exercises into the pupil's results of the current run.
#pragma once

#include "records/results_file.h"

namespace kamix {

// Counts one attempt of a subject's chapter with its verdict: the pass and
// the attempt go into the run's column, whose score becomes the share done
// right, in whole tenths.
void ScoreExercise(PupilResults& results, int subject, int chapter, bool right);

}  // namespace kamix
