/*
 * Runs the three menu levels, each as a function that shows a menu, stores the choice in
 * Navigation and returns the next place. The choice travels downward through nav.Exercise:
 * subject, then chapter with its titles, then exercise number. The Item fields remember the
 * highlighted line of each level, and a level resets the field of the one below when a new choice
 * is made. Before a quit confirmation, nav.Return says where to go if the pupil stays.
 */
#include "main/menus.h"

#include "records/subjects.h"
#include "toolkit/menu.h"
#include "toolkit/screen.h"
#include "toolkit/wait.h"

namespace kamix {
namespace {

// The exercise menu's lines: the chapter's title line, a separator, the ten
// exercises (lines 3 to 12), a separator, the way back.
constexpr int kFirstExerciseLine = 3, kLastExerciseLine = 12;

// The main menu's lines: the three subjects, the options, leaving.
enum MainLine { kOptionsLine = 7, kQuitLine = 9 };

// The menus' places and colours.
const MenuRequest kMainMenu{
    .left = 3,
    .top = 6,
    .frame = kDoubleTopFrame,
    .slot = ScreenSlot::kFirstMenu,
    .colourSlots = MenuColours{Slot::kDark, Slot::kYellow, Slot::kDark, Slot::kWhite,
                               Slot::kLightGrey, Slot::kBrightGreen, Slot::kBrown, Slot::kWhite}};
const MenuRequest kSubjectMenu{
    .left = 22,
    .top = 5,
    .frame = kDoubleTopFrame,
    .slot = ScreenSlot::kSecondMenu,
    .colourSlots = MenuColours{Slot::kDark, Slot::kBrightBlue, Slot::kDark, Slot::kWhite,
                               Slot::kLightGrey, Slot::kBrightGreen, Slot::kBrown, Slot::kWhite}};
const MenuRequest kExerciseMenu{
    .left = 48,
    .top = 4,
    .frame = kDoubleTopFrame,
    .slot = ScreenSlot::kThirdMenu,
    .colourSlots = MenuColours{Slot::kDark, Slot::kBrightRed, Slot::kDark, Slot::kWhite,
                               Slot::kLightGrey, Slot::kBrightGreen, Slot::kBrown, Slot::kWhite}};

}  // namespace

Place RunMainMenu(ProgramState& s) {
    Navigation& nav = s.nav;
    const TextBank& tb = s.records.TextBank;
    // Keys typed before the menu shows must not choose a line in it.
    DiscardKeys(s.ui);
    nav.OptionsItem = 1;
    for (int subject = 1; subject <= 3; ++subject) {
        nav.SubjectTitles[static_cast<size_t>(subject)] = SubjectTableOf(subject).title;
    }
    MenuRequest menu = kMainMenu;
    menu.title = tb[TextLine::kMainMenuTitle];
    const auto& titles = nav.SubjectTitles;
    // Separators count as lines: the subjects are 1, 3 and 5, options 7, leaving 9, as MainLine
    // expects.
    menu.lines = {SubjectMenuLine(1, titles[1]), "-", SubjectMenuLine(2, titles[2]),      "-",
                  SubjectMenuLine(3, titles[3]), "=", " #" + tb[TextLine::kOptionsTitle], "=",
                  " #" + tb[TextLine::kQuitLine]};
    menu.highlight = nav.MainItem;
    menu.idleChoice = kOptionsLine;
    // The left arrow does nothing here.
    const MenuChoice choice = menu.Settle(s.ui, kOptionsLine, MenuLeft::kWaitsAgain);
    // Stored before Escape is looked at, so a pupil who stays finds the same line highlighted.
    nav.MainItem = static_cast<int16_t>(choice.line);
    if (choice.ending == kMenuEscape) {
        nav.Return = {Place::kMainMenu};
        return Place::kConfirmQuit;
    }
    nav.ChapterItem = 1;
    nav.Exercise.Subject = static_cast<int16_t>(choice.line / 2 + 1);
    switch (choice.line) {
        case kOptionsLine:
            return Place::kOptionsMenu;
        case kQuitLine:
            // Unlike Escape, the quit line goes back to a main screen drawn afresh.
            nav.Return = {Place::kMainScreen};
            return Place::kConfirmQuit;
        default:
            return Place::kSubjectMenu;
    }
}

Place RunSubjectMenu(ProgramState& s) {
    Navigation& nav = s.nav;
    ExerciseChoice& exercise = nav.Exercise;
    const SubjectTable& table = SubjectTableOf(exercise.Subject);
    const int n = static_cast<int>(table.chapters.size());
    // The subject goes along because ReturnPlace in main/program.cpp puts it back into Exercise.
    nav.Return = {Place::kSubjectMenu, exercise.Subject};
    exercise.SubjectCode = table.code;
    MenuRequest menu = kSubjectMenu;
    menu.title = table.title;
    menu.lines = table.chapters;
    menu.lines.push_back("=");
    menu.lines.push_back(" #" + s.records.TextBank[TextLine::kBack]);
    menu.highlight = nav.ChapterItem;
    menu.idleChoice = 1;
    const MenuChoice choice = menu.Settle(s.ui, 1);
    if (choice.ending == kMenuEscape) {
        nav.ChapterItem = static_cast<int16_t>(choice.line);
        return Place::kConfirmQuit;
    }
    // With n chapters, line n + 1 is the separator and n + 2 the way back.
    if (choice.ending == kMenuLeft || choice.line > n) {
        RestoreScreen(s.ui, ScreenSlot::kFirstMenu);
        return Place::kMainMenu;
    }
    nav.ChapterItem = static_cast<int16_t>(choice.line);
    nav.ExerciseItem = kFirstExerciseLine;
    exercise.Chapter = static_cast<int16_t>(choice.line);
    // Drops the line's two leading characters; substr throws on a shorter line, so chapter lines
    // need at least two.
    exercise.ChapterTitle = choice.text.substr(2);
    exercise.SubjectTitle = menu.title;
    return Place::kExerciseMenu;
}

Place RunExerciseMenu(ProgramState& s) {
    Navigation& nav = s.nav;
    // Free use skips the menu, so ExerciseNo keeps its earlier value here.
    if (nav.Exercise.IsFreeUse()) return Place::kRunExercise;
    MenuRequest menu = kExerciseMenu;
    menu.title = kExerciseMenuTitle;
    menu.lines = {"T" + nav.Exercise.ChapterTitle};
    const auto& exercises = ExerciseMenuLines();
    menu.lines.insert(menu.lines.end(), exercises.begin(), exercises.end());
    menu.lines.push_back(" #" + s.records.TextBank[TextLine::kBackToChapters]);
    menu.highlight = nav.ExerciseItem;
    menu.idleChoice = kFirstExerciseLine;
    const MenuChoice choice = menu.Settle(s.ui, 1);
    if (choice.ending == kMenuEscape) {
        nav.ExerciseItem = static_cast<int16_t>(choice.line);
        nav.Return = {Place::kExerciseMenu};
        return Place::kConfirmQuit;
    }
    if (choice.ending == kMenuLeft || choice.line > kLastExerciseLine) {
        // Newest first: the exercise menu's slot, then the chapter menu's, since RunSubjectMenu
        // draws its menu again.
        RestoreScreen(s.ui, ScreenSlot::kThirdMenu);
        RestoreScreen(s.ui, ScreenSlot::kSecondMenu);
        return Place::kSubjectMenu;
    }
    nav.Exercise.ExerciseNo = static_cast<int16_t>(choice.line - 2);
    return Place::kRunExercise;
}

}  // namespace kamix
