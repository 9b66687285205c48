// The preview of one exercise: its page drawn by the program's own page code
// and activity on a screen in memory, up to where the pupil is first asked
// for an answer; and the answers the exercise expects, in words.
#pragma once

#include <string>
#include <vector>

#include "exercises/exercise_choice.h"
#include "platform/text_screen.h"
#include "records/exercise_file.h"
#include "records/text_bank.h"
#include "tools/check/course.h"

namespace kamix::preview {

// The name the title line shows, in the place of the pupil's.
inline constexpr const char* kPupilName = "PRENOM";

// What the menus hand the exercise runner for exercise `number` of `chapter`.
ExerciseChoice ChoiceOf(const check::ChapterFile& chapter, int number);

// The page of exercise `number` of `chapter`, as the exercise runner draws
// it: the title line, the chapter line, the instruction box, then the
// activity of the record's type until it waits for the pupil.
TextScreen DrawExercisePage(const TextBank& texts, const check::ChapterFile& chapter, int number,
                            const ExerciseRecord& record);

// A page of the whole exercise, and what it is, French, UTF-8.
struct PlayedPage {
    std::string title;
    TextScreen screen;
};

// The whole exercise as the pupil goes through it, drawn by the program's
// own page code and activity: the page of each question in turn (each blank
// of a fill-in, as its field waits, with its countdown; the question of a
// choice), then the page the runner shows after the right answers, then
// after a wrong one (the last question answered wrong, so that the page
// shows its correction). An exercise on the
// calculator gives its first page only.
std::vector<PlayedPage> PlayExercise(const TextBank& texts, const check::ChapterFile& chapter,
                                     int number, const ExerciseRecord& record);

// French, UTF-8: the right answer of each question, as the activity judges it.
std::vector<std::string> ExpectedAnswers(const ExerciseRecord& record);

// The 25 rows as UTF-8 with each cell's colours as SGR sequences (16 colours),
// the colours reset at the end of every row.
std::string ColouredRows(const TextScreen& screen);

// The 25 rows as plain UTF-8 text, without the blanks at their ends.
std::string PlainRows(const TextScreen& screen);

}  // namespace kamix::preview
