// What the read-aloud key (F2) says on the page of an exercise, spoken into
// a WAV file, so that the teacher who writes an exercise can hear how it
// sounds before the class does; or the same words as text.
#pragma once

#include <filesystem>
#include <string>

#include "records/exercise_file.h"

namespace kamix::preview {

struct SpokenExercise {
    bool ok = false;
    double seconds = 0;  // how long the voice speaks
    std::string error;   // French, UTF-8, when !ok
};

// Speaks what F2 says when the page of `record` opens (for blanks: while the
// first one waits) with the program's voice, and writes it to `wavPath`
// (16-bit mono, at the voice's rate).
SpokenExercise WriteSpokenExercise(const ExerciseRecord& record,
                                   const std::filesystem::path& wavPath);

// The words the read-aloud key says, question after question, as a reader
// writes them (UTF-8), for the teacher who checks how an exercise will be
// read: "question :" for a choice or a calculator question, "case K :" for
// each blank. On a timed page each blank also gives the seconds a blank
// leaves to answer and, when the voice is installed, how long it speaks.
std::string SpokenQuestionsText(const ExerciseRecord& record);

// "9,4 secondes".
std::string SecondsText(double seconds);

}  // namespace kamix::preview
