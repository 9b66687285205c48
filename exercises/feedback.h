// The verdict feedback that ends every judged answer: the printer log line,
// a praise or an encouragement drawn at random, and a tune when music is on.
// The correction line, when one is due, is the activity's own.
#pragma once

#include <string_view>

#include "exercises/exercise_choice.h"
#include "records/text_bank.h"
#include "toolkit/ui.h"

namespace kamix {

// Where the praise and the encouragement go: the choice questions keep row
// 22 free for the correction under an encouragement; the fill-in-the-blanks
// activity writes both on row 21.
struct VerdictRows {
    int right = 22;
    int wrong = 21;
};
inline constexpr VerdictRows kChoiceVerdictRows{22, 21};
inline constexpr VerdictRows kFillInVerdictRows{21, 21};

// Prints the log line (printer log on, pupil not idle; may throw
// PrintingGivenUp), reseeds the generator and draws the tune and the
// message (always both, in that order), writes the message and plays the
// tune when MusicOn. Does not wait.
void VerdictFeedback(Ui& ui, const TextBank& texts, bool right, std::string_view answer,
                     VerdictRows rows = kChoiceVerdictRows);

// The verdict of a question judged on one answer: the correction (message 7
// followed by `correction`) when wrong, then VerdictFeedback.
Outcome JudgeAnswer(Ui& ui, const TextBank& texts, bool right, std::string_view correction,
                    std::string_view answer);

}  // namespace kamix
