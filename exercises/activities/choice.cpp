#include "exercises/activities/choice.h"

#include <optional>
#include <string>

#include "exercises/feedback.h"
#include "exercises/page_layout.h"
#include "exercises/question_page.h"
#include "platform/text.h"
#include "toolkit/keys.h"
#include "toolkit/markup.h"
#include "toolkit/screen.h"
#include "toolkit/wait.h"

namespace kamix {
namespace {

// The last proposition's number or letter: the first character of the last
// statement line that is not a blank ("" when there is none).
std::string LastProposition(const ExerciseRecord& record) {
    const std::string& line = record.StatementLines[record.StatementCount];
    const size_t at = line.find_first_not_of(' ');
    return at == std::string::npos ? "" : line.substr(at, 1);
}

// A one-character text's value as a number; anything but a digit counts 0.
int DigitValue(const std::string& text) {
    return static_cast<int>(LeadingNumber(text));
}

// Prompts on row 21 and opens the one-character field after the prompt. The
// fallback, submitted by itself when the pupil stays idle, is always wrong.
std::optional<std::string> AskChoice(Ui& ui, const TextBank& texts, const std::string& defaultText,
                                     const std::string& fallback, std::string_view speech,
                                     TextAsked asks) {
    const std::string& prompt = texts[TextLine::kYourAnswer];
    const auto& ct = ui.ColourTable;
    WriteMarkupLine(ui, page::kPromptColumn, page::kPromptRow, 1, 80, prompt, ct[Slot::kCyan],
                    ct[Slot::kWhite], ct[Slot::kCyan], ct[Slot::kWhite]);
    return AnswerField{.column = page::kPromptColumn + static_cast<int>(prompt.size()),
                       .row = page::kPromptRow,
                       .length = 1,
                       .defaultText = defaultText,
                       .fallback = fallback,
                       .readAloud = std::string(speech),
                       .asks = asks}
        .Ask(ui);
}

// The field asks again after the refusal: what it asks stays asked meanwhile,
// so that a touch keypad keeps its face.
void Refuse(Ui& ui, const std::string& message, TextAsked asks) {
    const TextAskedWhile asked(ui.platform, asks);
    WriteCentredMessage(ui, page::kPromptRow, message, Slot::kRed, Slot::kYellow);
    Beep(ui);
    Pause(ui, 1);
}

}  // namespace

Outcome NumberedChoice(Ui& ui, const TextBank& texts, const ExerciseRecord& record,
                       std::string_view speech) {
    DrawStatement(ui, record, kChoiceLayout);
    const int last = DigitValue(LastProposition(record));
    const int right = record.ExpectedNumber();
    const std::string fallback = right == 1 ? "2" : "1";
    for (;;) {
        const auto answer = AskChoice(ui, texts, "", fallback, speech, TextAsked::kDigits);
        if (!answer) return Outcome::kAbandoned;
        const int v = DigitValue(*answer);
        if (v >= 1 && v <= last)
            return JudgeAnswer(ui, texts, v == right, NumberForm(right), *answer);
        Refuse(ui, texts[TextLine::kChooseNumberUpTo] + NumberForm(last), TextAsked::kDigits);
    }
}

Outcome LetteredChoice(Ui& ui, const TextBank& texts, const ExerciseRecord& record,
                       std::string_view speech) {
    DrawStatement(ui, record, kChoiceLayout);
    const std::string last = LastProposition(record);
    const std::string& right = record.ExpectedTexts[1];
    const std::string fallback = right == "A" ? "B" : "A";
    for (;;) {
        const auto typed = AskChoice(ui, texts, fallback, fallback, speech, TextAsked::kLetters);
        if (!typed) return Outcome::kAbandoned;
        const std::string answer = AsciiUpper(*typed);
        if (!answer.empty() && answer >= "A" && answer <= last) {
            return JudgeAnswer(ui, texts, answer == right, " " + right, answer);
        }
        Refuse(ui, texts[TextLine::kChooseLetterUpTo] + last, TextAsked::kLetters);
    }
}

}  // namespace kamix
