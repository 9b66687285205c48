// The two choice questions: the statement lists numbered (type 1) or
// lettered (type 2) propositions and the pupil types the number or the
// letter of the right one. An answer outside the propositions is refused and
// asked for again; the first answer in range is judged, with no second try.
// Escape abandons the question: nothing is judged.
#pragma once

#include <string_view>

#include "exercises/exercise_choice.h"
#include "records/exercise_file.h"
#include "records/text_bank.h"
#include "toolkit/ui.h"

namespace kamix {

// `speech`: what the read-aloud key says while the answer is awaited (UTF-8).
Outcome NumberedChoice(Ui& ui, const TextBank& texts, const ExerciseRecord& record,
                       std::string_view speech);
Outcome LetteredChoice(Ui& ui, const TextBank& texts, const ExerciseRecord& record,
                       std::string_view speech);

}  // namespace kamix
