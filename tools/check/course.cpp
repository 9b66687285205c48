/*
 * Walks the menu tables of subjects 1 to 3 and gives each chapter, save one, its exercise file's
 * name and its title.
 */
#include "tools/check/course.h"

#include "records/exercise_file.h"
#include "records/subjects.h"

namespace kamix::check {

std::vector<ChapterFile> CourseFiles() {
    constexpr int kFreeUseSubject = 3, kFreeUseChapter = 3;
    std::vector<ChapterFile> files;
    for (int subject = 1; subject <= 3; ++subject) {
        const SubjectTable& table = SubjectTableOf(subject);
        for (int chapter = 1; chapter <= static_cast<int>(table.chapters.size()); ++chapter) {
            // Skipping leaves the count alone: a chapter 4 of subject 3 would still be named and
            // titled as 4.
            if (subject == kFreeUseSubject && chapter == kFreeUseChapter) continue;
            files.push_back({subject, chapter, ExerciseFileName(table.code, chapter),
                             ChapterTitleOf(table, chapter)});
        }
    }
    return files;
}

}  // namespace kamix::check
