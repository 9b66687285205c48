#include "exercises/feedback.h"

#include <string>

#include "exercises/question_page.h"
#include "toolkit/printing.h"
#include "toolkit/random.h"

namespace kamix {
namespace {

// TextBank numbers: the first praise and encouragement, the first tune
// after a right and after a wrong answer; ten of each.
constexpr int kFirstPraise = 10, kFirstEncouragement = 20;
constexpr int kFirstRightTune = 40, kFirstWrongTune = 30;

// Pads `line` with blanks so that the next character lands in column `col`;
// a line that already reaches it is left as it is.
void PadToColumn(std::string& line, size_t col) {
    if (line.size() < col - 1) line.resize(col - 1, ' ');
}

// The printer log line of one answer: the label and the answer from column
// 30, the verdict between dashes from column 55.
std::string AnswerLogLine(const Globals& g, bool right, std::string_view answer) {
    std::string line;
    PadToColumn(line, 30);
    line += g.TextBank[84] + " ";
    line += answer;
    PadToColumn(line, 55);
    line += " - " + g.TextBank[right ? 86 : 85] + " -";
    return line;
}

}  // namespace

void VerdictFeedback(Globals& g, bool right, std::string_view answer, VerdictRows rows) {
    if (g.PrinterOn != 0 && g.IdleFlag == 0) PrintGuarded(g, AnswerLogLine(g, right, answer));
    Randomize(g);
    const int tune = RandomBelow(g, 10);
    const int message = RandomBelow(g, 10);
    if (right) {
        WriteCentredMessage(g, rows.right, g.TextBank[kFirstPraise + message], 41);
    } else {
        WriteCentredMessage(g, rows.wrong, g.TextBank[kFirstEncouragement + message], 40);
    }
    if (g.MusicOn != 0) {
        g.platform.Sound().Play(g.TextBank[(right ? kFirstRightTune : kFirstWrongTune) + tune]);
    }
}

void JudgeAnswer(Globals& g, bool right, std::string_view correction, std::string_view answer) {
    g.ResultFlag() = right ? kTrue : kFalse;
    if (!right) WriteCorrection(g, correction);
    VerdictFeedback(g, right, answer);
}

}  // namespace kamix
