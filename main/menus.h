// The pull-down menus: the main menu (level 1), the chapter menu of each
// subject (level 2) and the exercise menu (level 3), built from constant
// tables and the text bank.
#pragma once

#include <string>
#include <vector>

#include "toolkit/globals.h"
#include "toolkit/places.h"

namespace kamix {

// A subject's menu table: its title and its chapter lines (" #A. ...").
struct SubjectTable {
    std::string code;   // the prefix of its exercise files
    std::string title;  // code page 437
    std::vector<std::string> chapters;
};

// Subjects 1..3 (index 0 unused).
const SubjectTable& SubjectTableOf(int subject);

// The chapter's title as the menus hand it on: its line without the mark and
// the "#" of the hot key, e.g. "A. Ecriture des nombres".
std::string ChapterTitleOf(const SubjectTable& table, int chapter);

Place RunMainMenu(Globals& g);
Place RunSubjectMenu(Globals& g);   // the menu of Subject
Place RunExerciseMenu(Globals& g);  // the exercises of Chapter

}  // namespace kamix
