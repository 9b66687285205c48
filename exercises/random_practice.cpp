#include "exercises/random_practice.h"

#include "exercises/runner.h"
#include "records/subjects.h"
#include "toolkit/random.h"

namespace kamix {
namespace {

// Random practice is over however it ends: by the stop button, or by the
// printer-error dialog giving up from inside an exercise.
struct RandomModeScope {
    explicit RandomModeScope(ExerciseChoice& choice) : choice_(choice) {
        choice_.RandomMode = true;
    }
    ~RandomModeScope() { choice_.RandomMode = false; }
    ExerciseChoice& choice_;
};

// The next exercise, as the menus would have chosen it. The draws come in a
// fixed order: subject, exercise number, chapter.
void DrawExercise(Ui& ui, ExerciseChoice& choice) {
    choice.Subject = static_cast<int16_t>(RandomBelow(ui, 3) + 1);
    choice.ExerciseNo = static_cast<int16_t>(RandomBelow(ui, 10) + 1);
    const SubjectTable& table = SubjectTableOf(choice.Subject);
    const int chapters = static_cast<int>(table.chapters.size());
    choice.SubjectCode = table.code;
    choice.SubjectTitle = table.title;
    choice.Chapter = static_cast<int16_t>(RandomBelow(ui, chapters) + 1);
    choice.ChapterTitle = ChapterTitleOf(table, choice.Chapter);
}

}  // namespace

void RandomPractice(Ui& ui, Records& records, ExerciseChoice& choice) {
    RandomModeScope scope(choice);
    Randomize(ui);
    while (choice.RandomMode) {
        DrawExercise(ui, choice);
        RunExercise(ui, records, choice);  // clears RandomMode on the stop button
    }
}

}  // namespace kamix
