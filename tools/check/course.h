// What the shipped course consists of, as the program's menus name it: the
// three subjects, their chapter lines and the exercise files behind them.
// The program carries these as constant menu tables; the checker needs the
// same lines to measure the menus and to name the chapters in its summary.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kamix::check {

struct SubjectTable {
    std::string_view code;                   // prefix of the exercise files
    std::string_view title;                  // menu title
    std::vector<std::string_view> chapters;  // menu lines, UTF-8, "#" before the hot key
    int filesWithExercises;                  // chapters that have an exercise file (from the first)
};

const std::array<SubjectTable, 3>& Subjects();

// The exercise menu's fixed lines (its title line "T" + chapter title is
// added by the caller).
const std::vector<std::string_view>& ExerciseMenuLines();

// A chapter that has an exercise file.
struct ChapterFile {
    int subject = 0, chapter = 0;
    std::string fileName;      // "CALC01.DAT"
    std::string chapterTitle;  // "A. Ecriture des nombres", code page 437
};

// The 22 exercise files, in menu order.
std::vector<ChapterFile> CourseFiles();

constexpr int kExercisesPerFile = 10;

}  // namespace kamix::check
