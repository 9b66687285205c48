#include "exercises/random_practice.h"

#include "exercises/runner.h"
#include "main/files/subjects.h"
#include "toolkit/random.h"

namespace kamix {
namespace {

// Random practice is over however it ends: by the stop button, or by the
// printer-error dialog giving up from inside an exercise.
struct RandomModeScope {
    explicit RandomModeScope(Globals& g) : g_(g) { g_.RandomMode = true; }
    ~RandomModeScope() { g_.RandomMode = false; }
    Globals& g_;
};

// The next exercise, with the state the menus would have set. The draws come
// in a fixed order: subject, exercise number, chapter.
void DrawExercise(Globals& g) {
    g.Subject = static_cast<int16_t>(RandomBelow(g, 3) + 1);
    g.ExerciseNo = static_cast<int16_t>(RandomBelow(g, 10) + 1);
    const SubjectTable& table = SubjectTableOf(g.Subject);
    const int chapters = static_cast<int>(table.chapters.size());
    g.SubjectCode = table.code;
    g.MenuItemCount[static_cast<size_t>(g.Subject)] = static_cast<int16_t>(chapters);
    g.SubjectTitle = table.title;
    g.Chapter = static_cast<int16_t>(RandomBelow(g, chapters) + 1);
    g.ChapterTitle = ChapterTitleOf(table, g.Chapter);
}

}  // namespace

Place RandomPractice(Globals& g) {
    RandomModeScope scope(g);
    Randomize(g);
    while (g.RandomMode) {
        DrawExercise(g);
        RunExercise(g);  // clears RandomMode on the stop button
    }
    return Place::kMainScreen;
}

}  // namespace kamix
