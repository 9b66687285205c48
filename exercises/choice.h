// The two choice questions: the statement lists numbered (type 1) or
// lettered (type 2) propositions and the pupil types the number or the
// letter of the right one. An answer outside the propositions is refused and
// asked for again; the first answer in range is judged, with no second try.
//
// Both read the exercise record; they write ResultFlag (-1 right, 0 wrong)
// and leave ToolArgs 8 = 1 when the pupil pressed Escape (then nothing is
// judged and ResultFlag is left as it was).
#pragma once

#include "toolkit/globals.h"

namespace kamix {

void NumberedChoice(Globals& g);
void LetteredChoice(Globals& g);

}  // namespace kamix
