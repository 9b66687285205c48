#include "exercises/activities/calculator_question.h"

#include "calculator/calculator.h"
#include "exercises/feedback.h"
#include "exercises/page_layout.h"
#include "exercises/question_page.h"
#include "platform/text.h"

namespace kamix {

Outcome CalculatorQuestion(Ui& ui, const TextBank& texts, const ExerciseRecord& record,
                           std::string_view speech) {
    DrawStatement(ui, record, kCalculatorLayout);
    // The keypad covers columns 57 to 77 of rows 10 to 20, over the right end
    // of the statement's field; the tape goes below the last statement line.
    const Calculator keypad{
        .col = page::kKeypadColumn, .row = page::kKeypadRow, .readAloud = speech};
    keypad.Draw(ui);
    const CalculationOutcome outcome =
        keypad.Run(ui, texts, page::kTapeColumn, page::StatementRow(record.StatementCount) + 1);
    if (outcome.abandoned) return Outcome::kAbandoned;
    // The printer log shows no typed answer for a calculation: the keys are
    // on the tape.
    const int right = record.ExpectedNumber();
    return JudgeAnswer(ui, texts, outcome.result == right, NumberForm(right), "");
}

}  // namespace kamix
