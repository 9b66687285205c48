// What the shipped course consists of: the chapters of the program's menu
// tables that have an exercise file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kamix::check {

// A chapter that has an exercise file.
struct ChapterFile {
    int subject = 0, chapter = 0;
    std::string fileName;      // "CALC01.DAT"
    std::string chapterTitle;  // "A. Ecriture des nombres", code page 437
};

// The 22 exercise files, in menu order: every chapter but the calculator's
// free use, which loads no exercise.
std::vector<ChapterFile> CourseFiles();

constexpr int kExercisesPerFile = 10;

}  // namespace kamix::check
