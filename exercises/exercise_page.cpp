/*
 * Draws the fixed parts of an exercise page from the choice and the record, keeping no state
 * between calls. PlayExercise relies on the order: the title first, because it clears the screen,
 * then the chapter line, then the instruction box once the record is loaded. ReadAloudPage is a
 * guard object that ties the hint on row 25 to the length of the activity.
 */
#include "exercises/exercise_page.h"

#include <string>

#include "exercises/page_layout.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "toolkit/markup.h"
#include "toolkit/pages.h"
#include "toolkit/printing.h"
#include "toolkit/screen.h"

namespace kamix {
namespace {

// "3" shows as " 3": the number form of messages.
std::string ExerciseNumberPart(const TextBank& texts, const ExerciseChoice& choice) {
    return texts[TextLine::kExerciseWord] + NumberForm(choice.ExerciseNo);
}

// ChapterTitle is the chapter's menu item without its first two characters:
// "A. Ecriture des nombres", the chapter letter first.
std::string ChapterLetter(const ExerciseChoice& choice) {
    return choice.ChapterTitle.substr(0, 1);
}

}  // namespace

void DrawExerciseTitle(Ui& ui, const TextBank& texts, const std::string& pupilName,
                       const ExerciseChoice& choice) {
    const auto& ct = ui.ColourTable;
    ClearScreen(ui, ct[Slot::kDark], ct[Slot::kDark]);
    std::string line(kCols, ' ');
    PlaceText(line, 1, choice.SubjectTitle);
    // The size is made signed before the subtraction, which would otherwise wrap round for a name
    // longer than the row. With 8 letters, (80 - 8) / 2 gives column 36.
    PlaceText(line, static_cast<int>((kCols - static_cast<long>(pupilName.size())) / 2), pupilName);
    PlaceText(line, page::kLevelColumn, texts[TextLine::kPageLevel]);
    WriteAt(ui, page::kTitleRow, 1, line, ct[Slot::kWhite], ct[Slot::kBlue]);
    ui.Screen().HideCaret();
}

void DrawChapterLine(Ui& ui, const TextBank& texts, const ExerciseChoice& choice) {
    const auto& ct = ui.ColourTable;
    // substr(2) throws on a title shorter than two characters, hence the test; such a title leaves
    // nothing after the colon.
    const std::string title = choice.ChapterTitle.size() > 2 ? choice.ChapterTitle.substr(2) : "";
    const std::string left =
        texts[TextLine::kChapterWord] + " " + ChapterLetter(choice) + ": " + title;
    const std::string right = ExerciseNumberPart(texts, choice);
    std::string line(kCols, ' ');
    PlaceText(line, 1, left);
    PlaceText(line, kCols - static_cast<int>(right.size()), right);  // ends in column 79
    WriteAt(ui, page::kChapterRow, 1, line, ct[Slot::kYellow], ct[Slot::kDark]);
    ui.Screen().HideCaret();
    // Printing comes last: if it throws, the row is already complete and PlayExercise stops before
    // loading or counting the exercise.
    if (ui.PrinterOn && !ui.IdleFlag) {
        PrintGuarded(ui, texts[TextLine::kLogSubject] + " " + choice.SubjectTitle + " " +
                             texts[TextLine::kChapterWord] + " " + ChapterLetter(choice) + " " +
                             right);
    }
}

void DrawInstructionBox(Ui& ui, const ExerciseRecord& record) {
    const auto& ct = ui.ColourTable;
    // Two rows are added for the borders: 3 lines give a frame on rows 4 to 8 with text on 5 to 7.
    // Four lines reach row 9, the last above the statement.
    DrawFrame(ui, page::kInstructionBoxColumn, page::kInstructionBoxRow, page::kInstructionBoxWidth,
              record.InstructionCount + 2, kSingleFrame, ct[Slot::kDark], ct[Slot::kCyan]);
    for (int i = 1; i <= record.InstructionCount; ++i) {
        WriteMarkupLine(ui, page::kInstructionColumn, page::InstructionRow(i),
                        page::kInstructionColumn, page::kInstructionWidth,
                        record.InstructionLines[i], ct[Slot::kDark], ct[Slot::kCyan],
                        ct[Slot::kCyan], ct[Slot::kWhite]);
    }
}

ReadAloudPage::ReadAloudPage(Ui& ui) : ui_(ui) {
    const auto& ct = ui.ColourTable;
    WriteCentredRow(ui, Cp437(kReadAloudHint), page::kReadAloudHintRow, ct[Slot::kDark],
                    ct[Slot::kLightGrey]);
}

// Runs when an exception leaves the activity too, so neither the voice nor the hint outlasts the
// page.
ReadAloudPage::~ReadAloudPage() {
    ui_.platform.Sound().Hush();
    WriteCentredRow(ui_, "", page::kReadAloudHintRow, ui_.ColourTable[Slot::kDark],
                    ui_.ColourTable[Slot::kDark]);
}

}  // namespace kamix
