#include "exercises/calculator_question.h"

#include "calculator/calculator.h"
#include "exercises/feedback.h"
#include "exercises/question_page.h"
#include "toolkit/text.h"

namespace kamix {

void CalculatorQuestion(Globals& g) {
    DrawStatement(g, kCalculatorLayout);
    // The keypad covers columns 57 to 77 of rows 10 to 20, over the right end
    // of the statement's field; the tape goes below the last statement line.
    const Calculator keypad{.col = 57, .row = 10};
    keypad.Draw(g);
    g.LineList[1].clear();
    const CalculationOutcome outcome = keypad.Run(g, 6, g.StatementCount + 10);
    if (outcome.abandoned) return;
    // The log line's answer is LineList 1, which the calculation leaves empty.
    JudgeAnswer(g, outcome.result == g.ExpectedNumber(), NumberForm(g.ExpectedNumber()),
                g.LineList[1]);
}

}  // namespace kamix
