#include "main/menus.h"

#include "toolkit/keys.h"
#include "toolkit/menu.h"
#include "toolkit/screen.h"

namespace kamix {
namespace {

// The lines of the exercise menu after its title: a title line that gets the
// chapter's title, a separator, ten exercises, a separator.
const std::vector<std::string> kExerciseLines = {
    "T", "=", " Exercice  #1", " Exercice  #2", " Exercice  #3", " Exercice  #4",
    " Exercice  #5", " Exercice  #6", " Exercice  #7", " Exercice  #8", " Exercice  #9",
    " Exercice 1#0", "="};
constexpr int kFirstExerciseLine = 3, kLastExerciseLine = 12;

// The menus' places and colours: ToolArgs 1, 2, 4, 5 and the ColourTable slots
// copied into slots 2..9.
const MenuRequest kMainMenu{.left = 3, .top = 6, .frame = 4, .slot = 1,
                                .colourSlots = {28, 48, 28, 49, 42, 44, 41, 49}};
const MenuRequest kSubjectMenu{.left = 22, .top = 5, .frame = 4, .slot = 2,
                                   .colourSlots = {28, 43, 28, 49, 42, 44, 41, 49}};
const MenuRequest kExerciseMenu{.left = 48, .top = 4, .frame = 4, .slot = 3,
                                    .colourSlots = {28, 46, 28, 49, 42, 44, 41, 49}};

// Waits on the menu as drawn until the pupil picks a line, leaves or goes
// back; function keys and the like wait again.
MenuChoice Settle(Globals& g, MenuChoice choice, int idleChoice) {
    while (!choice.chosen() && choice.ending != kMenuEscape && choice.ending != kMenuLeft) {
        choice = ChooseAgain(g, idleChoice);
    }
    return choice;
}

}  // namespace

Place RunMainMenu(Globals& g) {
    DiscardKeys(g);
    g.OptionsItem = 1;
    for (int s = 1; s <= 3; ++s) g.SubjectTitles[static_cast<size_t>(s)] = SubjectTableOf(s).title;
    const std::string& mental = g.SubjectTitles[2];
    MenuRequest menu = kMainMenu;
    menu.title = g.TextBank[8];
    menu.lines = {" #" + g.SubjectTitles[1], "-",
                  " " + mental.substr(0, 7) + "#" + mental.substr(std::min<size_t>(7, mental.size())),
                  "-", " #" + g.SubjectTitles[3], "=", " #" + g.TextBank[73], "=",
                  " #" + g.TextBank[52]};
    menu.highlight = g.MainItem;
    menu.idleChoice = 7;
    MenuChoice choice = menu.Show(g);
    // The left arrow does nothing here.
    while (!choice.chosen() && choice.ending != kMenuEscape) choice = ChooseAgain(g, 7);
    g.MainItem = static_cast<int16_t>(choice.line);
    if (choice.ending == kMenuEscape) {
        g.ReturnPoint = 1;
        return Place::kConfirmQuit;
    }
    g.ChapterItem = 1;
    g.Subject = static_cast<int16_t>(choice.line / 2 + 1);
    switch (choice.line) {
        case 7: return Place::kOptionsMenu;
        case 9: g.ReturnPoint = 0; return Place::kConfirmQuit;
        default: return Place::kSubjectMenu;
    }
}

Place RunSubjectMenu(Globals& g) {
    const SubjectTable& table = SubjectTableOf(g.Subject);
    const int n = static_cast<int>(table.chapters.size());
    g.MenuItemCount[static_cast<size_t>(g.Subject)] = static_cast<int16_t>(n);
    g.ReturnPoint = static_cast<int16_t>(g.Subject == 3 ? 5 : g.Subject + 1);
    g.SubjectCode = table.code;
    MenuRequest menu = kSubjectMenu;
    menu.title = table.title;
    menu.lines = table.chapters;
    menu.lines.push_back("=");
    menu.lines.push_back(" #" + g.TextBank[4]);
    menu.highlight = g.ChapterItem;
    menu.idleChoice = 1;
    const MenuChoice choice = Settle(g, menu.Show(g), 1);
    if (choice.ending == kMenuEscape) {
        g.ChapterItem = static_cast<int16_t>(choice.line);
        return Place::kConfirmQuit;
    }
    if (choice.ending == kMenuLeft || choice.line > n) {
        RestoreScreen(g, 1);
        return Place::kMainMenu;
    }
    g.ChapterItem = static_cast<int16_t>(choice.line);
    g.ExerciseItem = kFirstExerciseLine;
    g.Chapter = static_cast<int16_t>(choice.line);
    g.ChapterTitle = g.LineList[static_cast<size_t>(choice.line)].substr(2);
    g.SubjectTitle = g.LineList[0];
    return Place::kExerciseMenu;
}

Place RunExerciseMenu(Globals& g) {
    if (g.Subject == 3 && g.Chapter == 3) return Place::kRunExercise;  // free use
    MenuRequest menu = kExerciseMenu;
    menu.title = "EXERCICES ";
    menu.lines = kExerciseLines;
    menu.lines[0] += g.ChapterTitle;
    menu.lines.push_back(" #" + g.TextBank[80]);
    menu.highlight = g.ExerciseItem;
    menu.idleChoice = 3;
    const MenuChoice choice = Settle(g, menu.Show(g), 1);
    if (choice.ending == kMenuEscape) {
        g.ExerciseItem = static_cast<int16_t>(choice.line);
        g.ReturnPoint = 8;
        return Place::kConfirmQuit;
    }
    if (choice.ending == kMenuLeft || choice.line > kLastExerciseLine) {
        RestoreScreen(g, 3);
        RestoreScreen(g, 2);
        return Place::kSubjectMenu;
    }
    g.ExerciseNo = static_cast<int16_t>(choice.line - 2);
    return Place::kRunExercise;
}

}  // namespace kamix
