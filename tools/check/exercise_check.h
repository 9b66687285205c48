// Checks of one exercise file: every exercise 1 to 10 is loaded with the
// program's own loader, as the exercise runner would load it, and examined
// for the activity that its type names: the answer it expects, the places
// its lines take on the screen, its blanks and its time limit.
#pragma once

#include <string>
#include <vector>

#include "tools/check/faults.h"

namespace kamix::check {

struct ExerciseSummary {
    int number = 0;
    int type = 0;
    int answers = 0;        // blanks of a fill-in
    int timeLimit = 0;      // type 7
    std::string firstLine;  // the first statement line, code page 437
};

// `bytes` is the file as shipped. Adds a fault per problem found and
// returns what each exercise that could be loaded holds.
std::vector<ExerciseSummary> CheckExerciseFile(const std::string& name, const std::string& bytes,
                                               Faults& faults);

}  // namespace kamix::check
