#include "exercises/activities/fill_in.h"

#include <algorithm>
#include <optional>

#include "exercises/feedback.h"
#include "exercises/page_layout.h"
#include "exercises/question_page.h"
#include "exercises/spoken_text.h"
#include "platform/text.h"
#include "toolkit/screen.h"
#include "toolkit/wait.h"

namespace kamix {
namespace {

constexpr char kBlankCell = '\xB0';  // ░
constexpr char kNoAnswer = '\xFE';   // ■, the answer of a time-out or an idle pupil
constexpr int kFirstColumn = 4;      // statement lines are written from column 4

bool MarksInPlace(std::string_view expected) {
    return expected.starts_with('\\');
}

std::string_view WithoutMark(std::string_view expected) {
    if (MarksInPlace(expected)) expected.remove_prefix(1);
    return expected;
}

// A blank whose answer is a number asks for digits; a word, a letter or a
// sign (<, =, >) asks for letters, the keyboard that holds them.
TextAsked AskedBy(std::string_view expected) {
    const bool number =
        !expected.empty() &&
        std::all_of(expected.begin(), expected.end(), [](char c) { return c >= '0' && c <= '9'; });
    return number ? TextAsked::kDigits : TextAsked::kLetters;
}

// Between two blanks: the wait, then the page made ready for the next one.
void ReadyForNextBlank(Ui& ui, const TextBank& texts, const ExerciseRecord& record) {
    const auto& ct = ui.ColourTable;
    Pause(ui, 1);
    WriteAt(ui, page::kPromptRow, 1, std::string(kCols, ' '), ct[Slot::kDark], ct[Slot::kDark]);
    WriteCentredMessage(ui, page::BottomRow(1), record.BottomLines[1], Slot::kGreen);
    WriteCentredMessage(ui, page::kClosingRow, texts[TextLine::kNextBlank], Slot::kCyan,
                        Slot::kBrightCyan);
}

}  // namespace

std::vector<Blank> ScanBlanks(const ExerciseRecord& record) {
    std::vector<Blank> blanks;
    for (int i = 1; i <= record.StatementCount; ++i) {
        const std::string& line = record.StatementLines[i];
        for (size_t at = line.find(kBlankCell); at != std::string::npos;
             at = line.find(kBlankCell, at)) {
            const size_t end = std::min(line.find_first_not_of(kBlankCell, at), line.size());
            if (blanks.size() < kMaxBlanks) {
                const int position = static_cast<int>(at) + 1;
                blanks.push_back(
                    {.line = i,
                     .position = position,
                     .column = position + kFirstColumn - 1,
                     .row = page::StatementRow(i),
                     .length = static_cast<int>(end - at),
                     .inPlace = MarksInPlace(record.ExpectedTexts[blanks.size() + 1])});
            }
            at = end;
        }
    }
    return blanks;
}

std::string CloseUp(std::string_view line, std::vector<Blank>& blanks, size_t k, int answerLength) {
    const Blank& filled = blanks[k];
    const int delta = std::max(filled.length - answerLength, 0);
    std::string out;
    size_t further = 0;      // blanks met after the filled one
    bool afterText = false;  // a character other than ░ came since the last run
    for (size_t p = static_cast<size_t>(filled.position + filled.length - 1); p < line.size();
         ++p) {
        const char c = line[p];
        if (c == ' ' && filled.inPlace) break;
        if (c == kBlankCell && afterText) {
            afterText = false;
            const size_t next = k + ++further;
            if (next < blanks.size()) {
                if (blanks[next].inPlace) break;
                blanks[next].column -= delta;
            }
        } else if (c != kBlankCell) {
            afterText = true;
        }
        out += c;
    }
    out.append(static_cast<size_t>(delta), ' ');
    return out;
}

std::string NormaliseAnswer(std::string_view typed, std::string_view expected) {
    std::string answer = AsciiLower(typed);
    if (!answer.empty() && !expected.empty() && expected[0] >= 'A' && expected[0] <= 'Z') {
        answer[0] = AsciiUpper(answer[0]);
    }
    return answer;
}

Outcome FillInBlanks(Ui& ui, const TextBank& texts, const ExerciseRecord& record, int timeLimit) {
    const auto& ct = ui.ColourTable;
    DrawStatement(ui, record, kFillInLayout);
    std::vector<Blank> blanks = ScanBlanks(record);
    // A blank past the expected texts has nothing to be judged by: not asked.
    const size_t asked =
        std::min(blanks.size(), static_cast<size_t>(std::max<int>(record.AnswerCount, 0)));
    bool allRight = true;
    std::vector<std::string> answers;
    for (size_t k = 0; k < asked; ++k) {
        const Blank& blank = blanks[k];
        const std::string expected(WithoutMark(record.ExpectedTexts[k + 1]));
        const auto typed = AnswerField{.column = blank.column,
                                       .row = blank.row,
                                       .length = blank.length,
                                       .defaultText = std::string(1, kNoAnswer),
                                       .fallback = std::string(1, kNoAnswer),
                                       .timeLimit = timeLimit,
                                       // What the pupil typed since the last
                                       // Enter, during the pause, is this
                                       // blank's answer.
                                       .keepTypedAhead = k > 0,
                                       .readAloud = BlankSpeech(record, k, answers),
                                       .asks = AskedBy(expected)}
                               .Ask(ui);
        if (!typed) return Outcome::kAbandoned;
        // From here the pupil's next keys are the next blank's (typed ahead
        // through the verdict and the pause): its keypad stays on the screen.
        std::optional<TextAskedWhile> next;
        if (k + 1 < asked)
            next.emplace(ui.platform, AskedBy(WithoutMark(record.ExpectedTexts[k + 2])));
        const std::string answer = NormaliseAnswer(*typed, expected);
        answers.push_back(answer);
        const bool right = answer == expected;
        if (!right) {
            allRight = false;
            WriteCorrection(ui, texts, " " + expected);
        } else {
            // The instruction under the praise is done with until the next
            // blank asks again.
            WriteCentredMessage(ui, page::BottomRow(1), "", Slot::kDark);
        }
        const Colour fg = ct[right ? Slot::kWhite : Slot::kBrightRed];
        WriteAt(ui, blank.row, blank.column, std::string(static_cast<size_t>(blank.length), ' '),
                fg, ct[Slot::kDark]);
        WriteAt(ui, blank.row, blank.column, answer, fg, ct[Slot::kDark]);
        const int after = blank.column + static_cast<int>(answer.size());
        WriteAt(
            ui, blank.row, after,
            CloseUp(record.StatementLines[blank.line], blanks, k, static_cast<int>(answer.size())),
            ct[Slot::kWhite], ct[Slot::kDark]);
        VerdictFeedback(ui, texts, right, answer, kFillInVerdictRows);
        if (k + 1 < asked) ReadyForNextBlank(ui, texts, record);
    }
    return allRight ? Outcome::kRight : Outcome::kWrong;
}

}  // namespace kamix
