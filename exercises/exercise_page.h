// The frame of every exercise page: the title line (subject, pupil, level),
// the chapter line with the exercise number, and the box of the exercise's
// instruction lines. The activities draw the rest of the page below.
#pragma once

#include <string>

#include "exercises/exercise_choice.h"
#include "records/exercise_file.h"
#include "records/text_bank.h"
#include "toolkit/ui.h"

namespace kamix {

// Clears the screen and writes the title line on row 1.
void DrawExerciseTitle(Ui& ui, const TextBank& texts, const std::string& pupilName,
                       const ExerciseChoice& choice);

// Writes the chapter letter and title and the exercise number on row 2. With
// the printer log on, and the pupil not idle, prints the exercise's log line
// (may throw PrintingGivenUp from the printer-error dialog).
void DrawChapterLine(Ui& ui, const TextBank& texts, const ExerciseChoice& choice);

// Frames the instruction lines at the top of the page (rows 4 and down).
void DrawInstructionBox(Ui& ui, const ExerciseRecord& record);

}  // namespace kamix
