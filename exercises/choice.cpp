#include "exercises/choice.h"

#include <optional>
#include <string>

#include "exercises/feedback.h"
#include "exercises/question_page.h"
#include "toolkit/keys.h"
#include "toolkit/markup.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace kamix {
namespace {

// The last proposition's number or letter: the first character of the last
// statement line that is not a blank ("" when there is none).
std::string LastProposition(const Globals& g) {
    const std::string& line = g.StatementLines[g.StatementCount];
    const size_t at = line.find_first_not_of(' ');
    return at == std::string::npos ? "" : line.substr(at, 1);
}

// A one-character text's value as a number; anything but a digit counts 0.
int DigitValue(const std::string& text) {
    return static_cast<int>(LeadingNumber(text));
}

// Prompts on row 21 and opens the one-character field after the prompt. The
// fallback, submitted by itself when the pupil stays idle, is always wrong.
std::optional<std::string> AskChoice(Globals& g, const std::string& defaultText,
                                     const std::string& fallback) {
    const std::string& prompt = g.TextBank[5];
    WriteMarkupLine(g, 6, 21, 1, 80, prompt, g.ColourTable[38], g.ColourTable[49],
                    g.ColourTable[38], g.ColourTable[49]);
    return AnswerField{.column = 6 + static_cast<int>(prompt.size()),
                       .row = 21,
                       .length = 1,
                       .defaultText = defaultText,
                       .fallback = fallback}
        .Ask(g);
}

void Refuse(Globals& g, const std::string& message) {
    WriteCentredMessage(g, 21, message, 39, 48);
    Beep(g);
    Pause(g, 1);
}

}  // namespace

void NumberedChoice(Globals& g) {
    DrawStatement(g, kChoiceLayout);
    const int last = DigitValue(LastProposition(g));
    const std::string fallback = g.ExpectedNumber() == 1 ? "2" : "1";
    for (;;) {
        const auto answer = AskChoice(g, "", fallback);
        if (!answer) return;
        const int v = DigitValue(*answer);
        if (v >= 1 && v <= last) {
            JudgeAnswer(g, v == g.ExpectedNumber(), NumberForm(g.ExpectedNumber()), *answer);
            return;
        }
        Refuse(g, g.TextBank[6] + NumberForm(last));
    }
}

void LetteredChoice(Globals& g) {
    DrawStatement(g, kChoiceLayout);
    const std::string last = LastProposition(g);
    const std::string& right = g.ExpectedTexts[1];
    const std::string fallback = right == "A" ? "B" : "A";
    for (;;) {
        const auto typed = AskChoice(g, fallback, fallback);
        if (!typed) return;
        const std::string answer = AsciiUpper(*typed);
        if (!answer.empty() && answer >= "A" && answer <= last) {
            JudgeAnswer(g, answer == right, " " + right, answer);
            return;
        }
        Refuse(g, g.TextBank[116] + last);
    }
}

}  // namespace kamix
