#include "exercises/exercise_page.h"

#include <string>

#include "toolkit/markup.h"
#include "toolkit/printing.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace kamix {
namespace {

// "3" shows as " 3": the number form of messages.
std::string ExerciseNumberPart(const Globals& g) {
    return g.TextBank[89] + NumberForm(g.ExerciseNo);
}

// ChapterTitle is the chapter's menu item without its first two characters:
// "A. Ecriture des nombres", the chapter letter first.
std::string ChapterLetter(const Globals& g) {
    return g.ChapterTitle.substr(0, 1);
}

}  // namespace

void DrawExerciseTitle(Globals& g) {
    const auto& ct = g.ColourTable;
    ClearScreen(g, ct[28], ct[28]);
    std::string line(kCols, ' ');
    PlaceText(line, 1, g.SubjectTitle);
    PlaceText(line, static_cast<int>((kCols - static_cast<long>(g.PupilName.size())) / 2),
              g.PupilName);
    PlaceText(line, 76, g.TextBank[9]);
    WriteAt(g, 1, 1, line, ct[49], ct[36]);
    g.Screen().HideCaret();
}

void DrawChapterLine(Globals& g) {
    const auto& ct = g.ColourTable;
    const std::string title = g.ChapterTitle.size() > 2 ? g.ChapterTitle.substr(2) : "";
    const std::string left = g.TextBank[88] + " " + ChapterLetter(g) + ": " + title;
    const std::string right = ExerciseNumberPart(g);
    std::string line(kCols, ' ');
    PlaceText(line, 1, left);
    PlaceText(line, kCols - static_cast<int>(right.size()), right);  // ends in column 79
    WriteAt(g, 2, 1, line, ct[48], ct[28]);
    g.Screen().HideCaret();
    if (g.PrinterOn != 0 && g.IdleFlag == 0) {
        PrintGuarded(g, g.TextBank[87] + " " + g.SubjectTitle + " " + g.TextBank[88] + " " +
                            ChapterLetter(g) + " " + right);
    }
}

void DrawInstructionBox(Globals& g) {
    const auto& ct = g.ColourTable;
    DrawFrame(g, 2, 4, 78, g.InstructionCount + 2, 1, ct[28], ct[38]);
    for (int i = 1; i <= g.InstructionCount; ++i) {
        WriteMarkupLine(g, 5, 4 + i, 5, 70, g.InstructionLines[i], ct[28], ct[38], ct[38], ct[49]);
    }
}

}  // namespace kamix
