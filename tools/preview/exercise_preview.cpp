/*
 * Turns an exercise record into things to look at: screens of the exercise drawn in memory, its
 * expected answers in words, and a screen as lines of text. PlayExercise is the main path: it
 * works out the right answers, lets an AnsweringPlatform type them while the real activity runs,
 * then runs the exercise again with the last answer wrong. An exercise with no answers to type
 * gets the single page of DrawExercisePage instead. Each run builds its own platform and Ui, so
 * nothing carries over from one run to the next. Record texts are in code page 437 and the wording
 * added here is UTF-8, so record texts are converted before the two are joined.
 */
#include "tools/preview/exercise_preview.h"

#include "exercises/activities/activity.h"
#include "exercises/exercise_page.h"
#include "exercises/page_layout.h"
#include "exercises/question_page.h"
#include "exercises/spoken_text.h"
#include "platform/cp437.h"
#include "platform/terminal/painter.h"
#include "records/subjects.h"
#include "toolkit/screen.h"
#include "toolkit/ui.h"
#include "tools/preview/answering_platform.h"

namespace kamix::preview {
namespace {

std::string Utf8(const std::string& cp437) {
    return Utf8FromCp437(cp437);
}

// Answers count from 1, as the boxes do, so slot 0 of ExpectedTexts is not listed. The size test
// ends the list early if AnswerCount is larger than the texts held. A leading backslash is a mark,
// not part of the answer: "\chat" is listed as "chat" followed by the in-place note.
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
    // No cell has been shown yet: -1 makes the first cell write its colour code. After that a code
    // is written only where the attribute changes, so a row of one colour carries a single code.
    int shownAttr = -1;
    for (int col = 1; col <= kCols; ++col) {
        const Cell cell = screen.At(row, col);
        if (coloured && CellAttr(cell) != shownAttr) {
            shownAttr = CellAttr(cell);
            text += SgrOf(CellAttr(cell), ColourDepth::k16);
        }
        AppendUtf8(text, Cp437Glyph(CellChar(cell)));
    }
    // The reset keeps the last colour from running into the next row or the text after it.
    // Trailing spaces stay here, since their background is part of the picture.
    if (coloured) return text + "\x1B[0m\n";
    // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole row is
    // erased and only the line break remains.
    text.erase(text.find_last_not_of(' ') + 1);
    return text + "\n";
}

std::string Rows(const TextScreen& screen, bool coloured) {
    std::string text;
    for (int row = 1; row <= kRows; ++row) text += RowText(screen, row, coloured);
    return text;
}

// The answers of each question, right, as the pupil types them; a blank's
// in-place mark is not typed.
std::vector<std::string> RightAnswers(const ExerciseRecord& record) {
    switch (record.ExerciseType) {
        case ExerciseType::kNumberedChoice:
            return {std::to_string(record.ExpectedNumber())};
        case ExerciseType::kLetteredChoice:
            return {record.ExpectedTexts[1]};
        case ExerciseType::kTimedFillIn:
        case ExerciseType::kFillIn: {
            std::vector<std::string> answers;
            // Slot 0 is skipped and slot 10 is the last one read. With an AnswerCount of 0 the
            // list stays empty, which PlayExercise takes as nothing to play.
            for (int k = 1; k <= record.AnswerCount && k < 11; ++k) {
                const std::string& text = record.ExpectedTexts[static_cast<size_t>(k)];
                answers.push_back(text.starts_with('\\') ? text.substr(1) : text);
            }
            return answers;
        }
        default:
            // The calculator comes here too: its result is listed by ExpectedAnswers, but no keys
            // are typed for it.
            return {};
    }
}

// The same with the last answer wrong (another proposal, another number),
// so that the page left at the end shows the correction.
std::vector<std::string> LastWrong(const ExerciseRecord& record) {
    std::vector<std::string> answers = RightAnswers(record);
    if (answers.empty()) return answers;
    std::string& last = answers.back();
    if (record.ExerciseType == ExerciseType::kLetteredChoice) {
        last = last == "A" ? "B" : "A";
    } else {
        // The replacement must differ from the right answer: "7" or "chat" becomes "1", and only
        // "1" itself becomes "2". For blanks "12" and "7" the pupil types "12", then "1".
        last = last == "1" ? "2" : "1";
    }
    return answers;
}

// What the runner draws before the activity: the title line, the chapter
// line and the instruction box, in the colour scheme.
void DrawPageHead(Ui& ui, const TextBank& texts, const check::ChapterFile& chapter, int number,
                  const ExerciseRecord& record) {
    ApplyColourScheme(ui);
    const ExerciseChoice choice = ChoiceOf(chapter, number);
    DrawExerciseTitle(ui, texts, kPupilName, choice);
    DrawChapterLine(ui, texts, choice);
    DrawInstructionBox(ui, record);
}

// The exercise's page played with `answers`: the page of each question
// (into `asked`), then the page as the runner leaves it once the activity
// is over, with its closing line.
TextScreen Played(const TextBank& texts, const check::ChapterFile& chapter, int number,
                  const ExerciseRecord& record, std::vector<std::string> answers,
                  const AnsweringPlatform::Asked& asked) {
    // Declared before the Ui that refers to it and outside the try, so the screen can still be
    // read after Done has unwound the activity.
    AnsweringPlatform platform(std::move(answers), asked);
    Ui ui(platform);
    DrawPageHead(ui, texts, chapter, number, record);
    const ReadAloudPage readAloud(ui);
    try {
        RunActivity(ui, texts, record, PageSpeech(record));
        // Reached only when the activity returns by itself. If it asks again once the answers are
        // used up, Done skips this line and the page is kept as it stood at that wait.
        WriteCentredMessage(ui, page::kClosingRow, texts[TextLine::kPressAKey], Slot::kDark);
    } catch (const AnsweringPlatform::Done&) {
    }
    return platform.Screen();
}

std::string QuestionTitle(const ExerciseRecord& record, size_t k, size_t questions) {
    const bool blanks = record.ExerciseType == ExerciseType::kTimedFillIn ||
                        record.ExerciseType == ExerciseType::kFillIn;
    if (!blanks) return "La question";
    std::string title = "Case " + std::to_string(k) + " sur " + std::to_string(questions);
    if (record.ExerciseType == ExerciseType::kTimedFillIn) {
        title += " (" + std::to_string(record.TimeLimit) + " secondes pour la remplir)";
    }
    return title;
}

}  // namespace

// The pages come in the order of play: one for each question asked, then the end after right
// answers, then the end after a wrong last one. Three blanks, each asked once, give five pages.
std::vector<PlayedPage> PlayExercise(const TextBank& texts, const check::ChapterFile& chapter,
                                     int number, const ExerciseRecord& record) {
    const std::vector<std::string> right = RightAnswers(record);
    if (right.empty()) return {{"La page", DrawExercisePage(texts, chapter, number, record)}};
    std::vector<PlayedPage> pages;
    auto asked = [&](const TextScreen& screen) {
        // The number comes from the pages gathered so far, so nothing else may be added to the
        // list before the first run ends. With two pages held and five blanks, the next title
        // begins "Case 3 sur 5".
        pages.push_back({QuestionTitle(record, pages.size() + 1, right.size()), screen});
    };
    const TextScreen afterRight = Played(texts, chapter, number, record, right, asked);
    pages.push_back({"Après de bonnes réponses", afterRight});
    const TextScreen afterWrong =
        Played(texts, chapter, number, record, LastWrong(record), [](const TextScreen&) {});
    pages.push_back({right.size() == 1 ? "Après une mauvaise réponse"
                                       : "Après une mauvaise réponse à la dernière case",
                     afterWrong});
    return pages;
}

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

// Draws the page without typing any answer. PageShown is the expected way out of the activity, not
// an error: the platform outlives it and still holds the screen to return.
TextScreen DrawExercisePage(const TextBank& texts, const check::ChapterFile& chapter, int number,
                            const ExerciseRecord& record) {
    MemoryPlatform platform{FileStore{}};
    Ui ui(platform);
    DrawPageHead(ui, texts, chapter, number, record);
    // The hint of the read-aloud key stays on the page returned.
    const ReadAloudPage readAloud(ui);
    try {
        RunActivity(ui, texts, record, PageSpeech(record));
    } catch (const MemoryPlatform::PageShown&) {
    }
    return platform.Screen();
}

// Unlike RightAnswers, this covers the calculator, and it gives a line of explanation for types
// that expect no answer, so the list is not empty for them.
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
