/*
 * Maps an exercise's type to the activity that plays it, through one constant table. RunActivity
 * looks the record's type up, calls the row's function and pairs its outcome with the row's
 * counted flag. The table entries adapt activities with different parameters to one signature,
 * dropping what an activity does not take.
 */
#include "exercises/activities/activity.h"

#include "calculator/calculator.h"
#include "exercises/activities/calculator_question.h"
#include "exercises/activities/choice.h"
#include "exercises/activities/fill_in.h"
#include "exercises/page_layout.h"
#include "exercises/question_page.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace kamix {
namespace {

// A timed activity gets the exercise's time limit; an activity that is not
// counted never changes the results. `speech` is what the read-aloud key
// says while the activity waits; the fill-in says each blank's own question.
struct Activity {
    ExerciseType type;
    // A plain function pointer: the lambdas in the table convert to it only because they capture
    // nothing.
    Outcome (*run)(Ui&, const TextBank&, const ExerciseRecord&, int timeLimit,
                   std::string_view speech);
    bool timed;
    // Copied to the caller whatever the outcome, so a question left with Escape comes back
    // abandoned but still counted.
    bool counted;
};

Outcome FreeUse(Ui& ui, const TextBank& texts, const ExerciseRecord&, int,
                std::string_view speech) {
    // The returned flag is dropped because both ways out of free use end the same here.
    CalculatorFreeUse(ui, texts, speech);
    return Outcome::kAbandoned;  // nothing judged
}

Outcome FillIn(Ui& ui, const TextBank& texts, const ExerciseRecord& record, int timeLimit,
               std::string_view) {
    return FillInBlanks(ui, texts, record, timeLimit);
}

// The two fill-in rows share one function and differ only in the timed flag.
constexpr Activity kActivities[] = {
    {ExerciseType::kNumberedChoice,
     [](Ui& ui, const TextBank& t, const ExerciseRecord& r, int, std::string_view s) {
         return NumberedChoice(ui, t, r, s);
     },
     false, true},
    {ExerciseType::kLetteredChoice,
     [](Ui& ui, const TextBank& t, const ExerciseRecord& r, int, std::string_view s) {
         return LetteredChoice(ui, t, r, s);
     },
     false, true},
    {ExerciseType::kCalculator,
     [](Ui& ui, const TextBank& t, const ExerciseRecord& r, int, std::string_view s) {
         return CalculatorQuestion(ui, t, r, s);
     },
     false, true},
    {ExerciseType::kFreeUse, FreeUse, false, false},
    {ExerciseType::kTimedFillIn, FillIn, true, true},
    {ExerciseType::kFillIn, FillIn, false, true},
};

// The pointer leads into the constant table, so it stays valid; it is null for a type without a
// row, which the caller must test first.
const Activity* ActivityOf(ExerciseType type) {
    for (const Activity& a : kActivities) {
        if (a.type == type) return &a;
    }
    return nullptr;
}

}  // namespace

ActivityEnd RunActivity(Ui& ui, const TextBank& texts, const ExerciseRecord& record,
                        std::string_view speech) {
    const Activity* activity = ActivityOf(record.ExerciseType);
    if (activity == nullptr) {
        WriteCentredMessage(ui, page::kPromptRow,
                            Cp437("Cet exercice ne peut pas se faire : son type") +
                                NumberForm(TypeNumber(record.ExerciseType)) +
                                Cp437(" est inconnu."),
                            Slot::kRed, Slot::kYellow);
        // The default ActivityEnd is abandoned and not counted, so an unknown type leaves no
        // verdict.
        return {};
    }
    // With a TimeLimit of 30, the timed fill-in receives 30 and the plain one 0, which means no
    // limit.
    return {activity->run(ui, texts, record, activity->timed ? record.TimeLimit : 0, speech),
            activity->counted};
}

}  // namespace kamix
