#include "exercises/runner.h"

#include "calculator/calculator.h"
#include "exercises/calculator_question.h"
#include "exercises/choice.h"
#include "exercises/exercise_page.h"
#include "exercises/fill_in.h"
#include "exercises/question_page.h"
#include "exercises/scoring.h"
#include "main/files/exercise_file.h"
#include "platform/cp437.h"
#include "toolkit/dialog.h"
#include "toolkit/keys.h"
#include "toolkit/text.h"

namespace kamix {
namespace {

// The activity of each exercise type. A timed activity gets the exercise's
// time limit in ToolArgs 9; an activity that is not counted never changes
// the results (the calculator's free use judges nothing).
struct Activity {
    int type;
    void (*run)(Globals&);
    bool timed;
    bool counted;
};
constexpr Activity kActivities[] = {
    {1, NumberedChoice, false, true},     {2, LetteredChoice, false, true},
    {3, CalculatorQuestion, false, true}, {5, CalculatorFreeUse, false, false},
    {7, FillInBlanks, true, true},        {8, FillInBlanks, false, true},
};

const Activity* ActivityOf(int type) {
    for (const Activity& a : kActivities) {
        if (a.type == type) return &a;
    }
    return nullptr;
}

bool IsFreeUse(const Globals& g) {
    return g.Subject == 3 && g.Chapter == 3;
}

// The after-exercise dialog's buttons.
enum Button { kStop = 1, kAgain = 2, kNext = 3 };

// The page, the record and the activity; then the count, unless the pupil
// abandoned the exercise or left it to run out while idle.
void PlayExercise(Globals& g) {
    DrawExerciseTitle(g);
    DrawChapterLine(g);
    if (IsFreeUse(g)) {
        g.ExerciseType = 5;
    } else {
        LoadExercise(g);
        DrawInstructionBox(g);
    }
    g.ToolArgs[9] = 0;
    g.ToolArgs[8] = 0;  // the menus leave their current line here
    const Activity* activity = ActivityOf(g.ExerciseType);
    if (activity == nullptr) {
        WriteCentredMessage(g, 21,
                            Cp437("Cet exercice ne peut pas se faire : son type") +
                                NumberForm(g.ExerciseType) + Cp437(" est inconnu."),
                            39, 48);
        return;
    }
    if (activity->timed) g.ToolArgs[9] = g.TimeLimit;
    activity->run(g);
    if (activity->counted && g.ToolArgs[8] != 1 && g.IdleFlag == 0) {
        g.ResultsDirty = kTrue;
        if (g.ScoreAttempt) ScoreExercise(g);
    }
}

// Stop, again or next. After the last exercise of a chapter there is no next,
// except in random practice, which goes on elsewhere; an idle pupil's dialog
// takes its default by itself, so an unattended demonstration stops there.
Button AskWhatNext(Globals& g) {
    const auto& tb = g.TextBank;
    const bool offerNext = g.ExerciseNo != 10 || (g.RandomMode && g.IdleFlag == 0);
    const int byDefault = offerNext ? kNext : kStop;
    const int chosen = DialogRequest{.messages = {tb[53], tb[54], tb[55]},
                                     .buttons = {tb[56], tb[57], offerNext ? tb[58] : ""},
                                     .defaultButton = byDefault,
                                     .slot = 3,
                                     .idleChoice = byDefault}
                           .Show(g);
    return chosen == kNext || chosen == kAgain ? static_cast<Button>(chosen) : kStop;
}

}  // namespace

void RunExercise(Globals& g) {
    g.ScoreAttempt = true;
    for (;;) {
        PlayExercise(g);
        if (IsFreeUse(g)) return;
        WriteCentredMessage(g, 23, g.TextBank[72], 28);
        WaitKey(g);
        switch (AskWhatNext(g)) {
            case kNext:
                if (g.RandomMode) return;
                ++g.ExerciseNo;
                g.ScoreAttempt = true;
                break;
            case kAgain:
                g.ScoreAttempt = false;
                break;
            case kStop:
                g.RandomMode = false;
                return;
        }
    }
}

}  // namespace kamix
