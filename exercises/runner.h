// The exercise runner: plays the exercises of a chapter one at a time, from
// the chosen exercise on. For each it draws the page, hands over to the
// activity that the exercise's type names, counts the outcome in the
// results, and asks whether to stop, to do the same exercise again or to go
// on to the next.
//
// From the menus it returns when the pupil stops (the menus then go on at
// the main screen). In random practice (RandomMode) it returns after every
// exercise, with RandomMode cleared when the pupil chose to stop. The
// calculator's free use (subject 3, chapter 3) returns straight from the
// calculator, without the question and without a count.
//
// May throw PrintingGivenUp (the printer-error dialog) and FatalEnd (an
// exercise file that cannot be read).
#pragma once

#include "exercises/exercise_choice.h"
#include "records/records.h"
#include "toolkit/ui.h"

namespace kamix {

void RunExercise(Ui& ui, Records& records, ExerciseChoice& choice);

}  // namespace kamix
