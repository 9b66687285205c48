#include "tools/preview/exercise_preview.h"

#include "exercises/activities/activity.h"
#include "exercises/exercise_page.h"
#include "exercises/spoken_text.h"
#include "platform/cp437.h"
#include "platform/terminal/painter.h"
#include "records/subjects.h"
#include "toolkit/screen.h"
#include "toolkit/ui.h"
#include "tools/preview/memory_platform.h"

namespace kamix::preview {
namespace {

std::string Utf8(const std::string& cp437) {
    return Utf8FromCp437(cp437);
}

void BlankAnswers(std::vector<std::string>& lines, const ExerciseRecord& record) {
    lines.push_back(record.AnswerCount == 1 ? "Réponse attendue dans la case :"
                                            : "Réponses attendues, case par case :");
    for (int k = 1; k <= record.AnswerCount && k < static_cast<int>(record.ExpectedTexts.size());
         ++k) {
        const std::string& text = record.ExpectedTexts[static_cast<size_t>(k)];
        const bool inPlace = text.starts_with('\\');
        lines.push_back("  case " + std::to_string(k) + " : " +
                        Utf8(inPlace ? text.substr(1) : text) +
                        (inPlace ? "   (en place : la suite de la ligne ne bouge pas)" : ""));
    }
    if (record.ExerciseType == ExerciseType::kTimedFillIn) {
        lines.push_back("Temps pour chaque case : " + std::to_string(record.TimeLimit) +
                        " secondes.");
    }
}

std::string RowText(const TextScreen& screen, int row, bool coloured) {
    std::string text;
    int shownAttr = -1;
    for (int col = 1; col <= kCols; ++col) {
        const Cell cell = screen.At(row, col);
        if (coloured && CellAttr(cell) != shownAttr) {
            shownAttr = CellAttr(cell);
            text += SgrOf(CellAttr(cell), ColourDepth::k16);
        }
        AppendUtf8(text, Cp437Glyph(CellChar(cell)));
    }
    if (coloured) return text + "\x1B[0m\n";
    text.erase(text.find_last_not_of(' ') + 1);
    return text + "\n";
}

std::string Rows(const TextScreen& screen, bool coloured) {
    std::string text;
    for (int row = 1; row <= kRows; ++row) text += RowText(screen, row, coloured);
    return text;
}

}  // namespace

ExerciseChoice ChoiceOf(const check::ChapterFile& chapter, int number) {
    const SubjectTable& table = SubjectTableOf(chapter.subject);
    ExerciseChoice choice;
    choice.Subject = static_cast<int16_t>(chapter.subject);
    choice.Chapter = static_cast<int16_t>(chapter.chapter);
    choice.ExerciseNo = static_cast<int16_t>(number);
    choice.SubjectCode = table.code;
    choice.SubjectTitle = table.title;
    choice.ChapterTitle = ChapterTitleOf(table, chapter.chapter);
    return choice;
}

TextScreen DrawExercisePage(const TextBank& texts, const check::ChapterFile& chapter, int number,
                            const ExerciseRecord& record) {
    MemoryPlatform platform{FileStore{}};
    Ui ui(platform);
    ApplyColourScheme(ui);
    const ExerciseChoice choice = ChoiceOf(chapter, number);
    DrawExerciseTitle(ui, texts, kPupilName, choice);
    DrawChapterLine(ui, texts, choice);
    DrawInstructionBox(ui, record);
    // The hint of the read-aloud key stays on the page returned.
    const ReadAloudPage readAloud(ui, PageSpeech(record));
    try {
        RunActivity(ui, texts, record);
    } catch (const MemoryPlatform::PageShown&) {
    }
    return platform.Screen();
}

std::vector<std::string> ExpectedAnswers(const ExerciseRecord& record) {
    std::vector<std::string> lines;
    switch (record.ExerciseType) {
        case ExerciseType::kNumberedChoice:
            lines.push_back("Réponse attendue : " + std::to_string(record.ExpectedNumber()) +
                            " (le numéro de la bonne proposition)");
            break;
        case ExerciseType::kLetteredChoice:
            lines.push_back("Réponse attendue : " + Utf8(record.ExpectedTexts[1]) +
                            " (la lettre de la bonne proposition)");
            break;
        case ExerciseType::kCalculator:
            lines.push_back("Résultat attendu sur la calculatrice : " +
                            std::to_string(record.ExpectedNumber()));
            break;
        case ExerciseType::kTimedFillIn:
        case ExerciseType::kFillIn:
            BlankAnswers(lines, record);
            break;
        default:
            lines.push_back("Le type " + std::to_string(TypeNumber(record.ExerciseType)) +
                            " n'attend pas de réponse.");
            break;
    }
    return lines;
}

std::string ColouredRows(const TextScreen& screen) {
    return Rows(screen, true);
}

std::string PlainRows(const TextScreen& screen) {
    return Rows(screen, false);
}

}  // namespace kamix::preview
