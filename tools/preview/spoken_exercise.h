// What the read-aloud key (F2) says on the page of an exercise, spoken into
// a WAV file, so that the teacher who writes an exercise can hear how it
// sounds before the class does.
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

}  // namespace kamix::preview
