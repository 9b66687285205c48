// The calculator question (type 3): the statement on the left, the keypad on
// the right, and the result of the pupil's calculation, ended with "=", as
// the answer. Writes ResultFlag; leaves ToolArgs 8 = 1 when the pupil
// abandoned the calculation (Escape, or a tape too long), without verdict.
#pragma once

#include "toolkit/globals.h"

namespace kamix {

void CalculatorQuestion(Globals& g);

}  // namespace kamix
