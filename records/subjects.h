// The course's three subjects, as the menus list them: each subject's title,
// the prefix of its exercise files and its chapter lines (" #A. ...", "#"
// before the hot key). The menus, random practice and the course checker
// all read them here.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kamix {

// The titles of the subject menus, 1..3, as the main menu read them.
using SubjectTitleList = std::array<std::string, 6>;

struct SubjectTable {
    std::string code;   // "CALC", "MENT" or "COMP": the prefix of its exercise files
    std::string title;  // code page 437
    std::vector<std::string> chapters;
};

// Subjects 1..3.
const SubjectTable& SubjectTableOf(int subject);

// The chapter's title as the menus hand it on: its line without the mark and
// the "#" of the hot key, e.g. "A. Ecriture des nombres".
std::string ChapterTitleOf(const SubjectTable& table, int chapter);

// The exercise menu's title, and its lines after its first line (a title
// line: "T" and the chapter's title): a separator, the ten exercises, a
// separator.
inline constexpr std::string_view kExerciseMenuTitle = "EXERCICES ";
const std::vector<std::string>& ExerciseMenuLines();

// A subject's line in the menus that list the subjects, " #" and the title:
// the hot key of the second, "CALCUL MENTAL", is its eighth letter, since
// its "C" is taken.
std::string SubjectMenuLine(int subject, const std::string& title);

}  // namespace kamix
