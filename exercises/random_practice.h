// Random practice: exercise after exercise, each drawn from the whole
// course (a random subject, a random exercise number, then a random chapter
// of that subject), until the pupil stops in the dialog after an exercise.
// An idle pupil is carried along until exercise 10 is drawn.
#pragma once

#include "exercises/exercise_choice.h"
#include "records/records.h"
#include "toolkit/ui.h"

namespace kamix {

// Returns when the pupil stops; the program then goes on at its main screen.
// `choice` is left with the last exercise drawn.
void RandomPractice(Ui& ui, Records& records, ExerciseChoice& choice);

}  // namespace kamix
