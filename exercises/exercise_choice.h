// What the menus, or random practice, hand to the exercise runner: which
// exercise to play, and the titles its page shows.
#pragma once

#include <cstdint>
#include <string>

namespace kamix {

struct ExerciseChoice {
    int16_t Subject = 1;
    int16_t Chapter = 1;
    int16_t ExerciseNo = 1;
    std::string SubjectCode;   // "CALC", "MENT" or "COMP": the prefix of the exercise files
    std::string SubjectTitle;  // code page 437
    std::string ChapterTitle;  // "A. Ecriture des nombres": the chapter letter first
    bool RandomMode = false;   // drawn by random practice: the runner returns after it

    // The calculator's free use (subject 3, chapter 3) has no exercise file.
    bool IsFreeUse() const { return Subject == 3 && Chapter == 3; }
};

// How an activity ended.
enum class Outcome {
    kRight,
    kWrong,
    kAbandoned,  // Escape, or a calculation given up: nothing judged, nothing counted
};

}  // namespace kamix
