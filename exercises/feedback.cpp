#include "exercises/feedback.h"

#include <string>

#include "exercises/question_page.h"
#include "toolkit/printing.h"
#include "toolkit/random.h"

namespace kamix {
namespace {

// Pads `line` with blanks so that the next character lands in column `col`;
// a line that already reaches it is left as it is.
void PadToColumn(std::string& line, size_t col) {
    if (line.size() < col - 1) line.resize(col - 1, ' ');
}

// The printer log line of one answer: the label and the answer from column
// 30, the verdict between dashes from column 55.
std::string AnswerLogLine(const TextBank& texts, bool right, std::string_view answer) {
    std::string line;
    PadToColumn(line, 30);
    line += texts[TextLine::kLogAnswer] + " ";
    line += answer;
    PadToColumn(line, 55);
    line += " - " + texts[right ? TextLine::kLogRight : TextLine::kLogWrong] + " -";
    return line;
}

}  // namespace

void VerdictFeedback(Ui& ui, const TextBank& texts, bool right, std::string_view answer,
                     VerdictRows rows) {
    if (ui.PrinterOn && !ui.IdleFlag) {
        PrintGuarded(ui, AnswerLogLine(texts, right, answer));
    }
    Randomize(ui);
    const int tune = RandomBelow(ui, 10);
    const int message = RandomBelow(ui, 10);
    if (right) {
        WriteCentredMessage(ui, rows.right, texts(TextLine::kFirstPraise, message), Slot::kBrown);
    } else {
        WriteCentredMessage(ui, rows.wrong, texts(TextLine::kFirstEncouragement, message),
                            Slot::kMagenta);
    }
    if (ui.MusicOn != 0) {
        ui.platform.Sound().Play(
            texts(right ? TextLine::kFirstRightTune : TextLine::kFirstWrongTune, tune));
    }
}

Outcome JudgeAnswer(Ui& ui, const TextBank& texts, bool right, std::string_view correction,
                    std::string_view answer) {
    if (!right) WriteCorrection(ui, texts, correction);
    VerdictFeedback(ui, texts, right, answer);
    return right ? Outcome::kRight : Outcome::kWrong;
}

}  // namespace kamix
