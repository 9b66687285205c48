// The frame of every exercise page: the title line (subject, pupil, level),
// the chapter line with the exercise number, and the box of the exercise's
// instruction lines. The activities draw the rest of the page below. While
// the page asks its question, the read-aloud key says it, and row 25 says so.
#pragma once

#include <string>
#include <string_view>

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

// The hint of the read-aloud key, centred on row 25, which the page leaves
// empty otherwise.
inline constexpr std::string_view kReadAloudHint = "Appuie sur F2 pour écouter.";

// While it lives, the hint of the read-aloud key shows (the activity hands
// the text to say to its own waits). Its end stops the voice and blanks row
// 25.
class ReadAloudPage {
public:
    explicit ReadAloudPage(Ui& ui);
    ~ReadAloudPage();
    ReadAloudPage(const ReadAloudPage&) = delete;
    ReadAloudPage& operator=(const ReadAloudPage&) = delete;

private:
    Ui& ui_;
};

}  // namespace kamix
