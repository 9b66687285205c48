// The calculator question (type 3): the statement on the left, the keypad on
// the right, and the result of the pupil's calculation, ended with "=", as
// the answer. Abandoned when the pupil gives the calculation up (Escape, or
// a tape too long), without verdict.
#pragma once

#include <string_view>

#include "exercises/exercise_choice.h"
#include "records/exercise_file.h"
#include "records/text_bank.h"
#include "toolkit/ui.h"

namespace kamix {

// `speech`: what the read-aloud key says while the calculation waits (UTF-8).
Outcome CalculatorQuestion(Ui& ui, const TextBank& texts, const ExerciseRecord& record,
                           std::string_view speech);

}  // namespace kamix
