#include "exercises/runner.h"

#include <cmath>

#include "calculator/calculator.h"
#include "exercises/activities/activity.h"
#include "exercises/exercise_page.h"
#include "exercises/page_layout.h"
#include "exercises/question_page.h"
#include "exercises/scoring.h"
#include "exercises/spoken_text.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "toolkit/dialog.h"
#include "toolkit/endings.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace kamix {
namespace {

// The after-exercise dialog's buttons.
enum Button { kStop = 1, kAgain = 2, kNext = 3 };

// The exercise into the record; an unreadable file ends the program.
void LoadChosenExercise(Ui& ui, Records& records, const ExerciseChoice& choice) {
    const ReadResult<ExerciseRecord> read =
        LoadExercise(ui.platform.Files(), choice.SubjectCode, choice.Chapter, choice.ExerciseNo,
                     records.Exercise);
    if (read.ok()) {
        records.Exercise = *read;
        return;
    }
    const TextBank& tb = records.TextBank;
    ConsoleMessage(
        ui, {tb[TextLine::kReadError] + " " + NumberForm(read.error()),
             tb[TextLine::kTheFile] + " " + ExerciseFileName(choice.SubjectCode, choice.Chapter) +
                 tb[TextLine::kNotFoundOrDamaged],
             tb[TextLine::kAskForHelp]});
    throw FatalEnd{};
}

// A finished exercise, for the class's journal.
void NoteInJournal(Ui& ui, Records& records, const ExerciseChoice& choice, bool right,
                   double started) {
    const LocalTime now = ui.platform.Now();
    records.Journal.Add(
        JournalEntry{.year = now.year,
                     .month = now.month,
                     .day = now.day,
                     .hour = now.hour,
                     .minute = now.minute,
                     .second = now.second,
                     .pupil = records.PupilName,
                     .subject = choice.Subject,
                     .chapter = choice.Chapter,
                     .exercise = choice.ExerciseNo,
                     .right = right,
                     .seconds = std::lround(ElapsedSince(started, ui.platform.Clock())),
                     .computer = ui.platform.ComputerName()});
}

// The page, the record and the activity; then the count, unless the pupil
// abandoned the exercise or left it to run out while idle. `scored`: the
// attempt counts in the results (not for a repeat).
void PlayExercise(Ui& ui, Records& records, const ExerciseChoice& choice, bool scored) {
    const double started = ui.platform.Clock();
    const TextBank& texts = records.TextBank;
    DrawExerciseTitle(ui, texts, records.PupilName, choice);
    DrawChapterLine(ui, texts, choice);
    if (choice.IsFreeUse()) {
        records.Exercise.ExerciseType = ExerciseType::kFreeUse;
    } else {
        LoadChosenExercise(ui, records, choice);
        DrawInstructionBox(ui, records.Exercise);
    }
    const ExerciseRecord& record = records.Exercise;
    const std::string speech =
        choice.IsFreeUse() ? FreeUseSpeech(choice, Cp437(kFreeUsePrompt)) : PageSpeech(record);
    const ReadAloudPage readAloud(ui);
    const ActivityEnd end = RunActivity(ui, texts, record, speech);
    if (end.counted && end.outcome != Outcome::kAbandoned && !ui.IdleFlag) {
        records.Results.ResultsDirty = true;
        NoteInJournal(ui, records, choice, end.outcome == Outcome::kRight, started);
        if (scored) {
            ScoreExercise(records.Results, choice.Subject, choice.Chapter,
                          end.outcome == Outcome::kRight);
        }
    }
}

// Stop, again or next. After the last exercise of a chapter there is no next,
// except in random practice, which goes on elsewhere; an idle pupil's dialog
// takes its default by itself, so an unattended demonstration stops there.
Button AskWhatNext(Ui& ui, const TextBank& tb, const ExerciseChoice& choice) {
    const bool offerNext = choice.ExerciseNo != 10 || (choice.RandomMode && !ui.IdleFlag);
    const int byDefault = offerNext ? kNext : kStop;
    const int chosen =
        DialogRequest{.messages = {tb[TextLine::kExerciseDone], tb[TextLine::kWhatNow],
                                   tb[TextLine::kChooseWithArrows]},
                      .buttons = {tb[TextLine::kStopButton], tb[TextLine::kAgainButton],
                                  offerNext ? tb[TextLine::kNextButton] : ""},
                      .defaultButton = byDefault,
                      .slot = ScreenSlot::kThirdMenu,
                      .idleChoice = byDefault}
            .Show(ui);
    return chosen == kNext || chosen == kAgain ? static_cast<Button>(chosen) : kStop;
}

}  // namespace

void RunExercise(Ui& ui, Records& records, ExerciseChoice& choice) {
    bool scored = true;
    for (;;) {
        PlayExercise(ui, records, choice, scored);
        if (choice.IsFreeUse()) return;
        WriteCentredMessage(ui, page::kClosingRow, records.TextBank[TextLine::kPressAKey],
                            Slot::kDark);
        WaitKey(ui);
        WriteCentredMessage(ui, page::kClosingRow, "",
                            Slot::kDark);  // the key was pressed: the line has done
        switch (AskWhatNext(ui, records.TextBank, choice)) {
            case kNext:
                if (choice.RandomMode) return;
                ++choice.ExerciseNo;
                scored = true;
                break;
            case kAgain:
                scored = false;
                break;
            case kStop:
                choice.RandomMode = false;
                return;
        }
    }
}

}  // namespace kamix
