// The activity of each exercise type, below the page the runner draws: it
// writes the statement, opens its answer field and judges the answer. The
// exercise runner plays it; the teacher's preview draws it up to its first
// wait.
#pragma once

#include <string_view>

#include "exercises/exercise_choice.h"
#include "records/exercise_file.h"
#include "records/text_bank.h"
#include "toolkit/ui.h"

namespace kamix {

struct ActivityEnd {
    Outcome outcome = Outcome::kAbandoned;
    bool counted = false;  // a judged activity; the calculator's free use judges nothing
};

// Runs the activity that the record's type names, with the record's time
// limit when the type is timed; the read-aloud key says `speech` (UTF-8)
// while it waits, or, in a fill-in, the question of the blank it waits on. A type without an
// activity says so on row 21 and returns at once, abandoned.
ActivityEnd RunActivity(Ui& ui, const TextBank& texts, const ExerciseRecord& record,
                        std::string_view speech);

}  // namespace kamix
