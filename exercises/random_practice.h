// Random practice: exercise after exercise, each drawn from the whole
// course (a random subject, a random exercise number, then a random chapter
// of that subject), until the pupil stops in the dialog after an exercise.
// An idle pupil is carried along until exercise 10 is drawn.
#pragma once

#include "toolkit/globals.h"
#include "toolkit/places.h"

namespace kamix {

// Ends at the main screen.
Place RandomPractice(Globals& g);

}  // namespace kamix
