/*
 * Puts a question's text on the screen and fetches the typed answer. Colours travel as slots and
 * are looked up in ui.ColourTable at each call. Bottom lines and corrections go through
 * WriteCentredMessage, which the verdict feedback and the runner also use for their one-line
 * messages.
 */
#include "exercises/question_page.h"

#include "exercises/page_layout.h"
#include "toolkit/keys.h"
#include "toolkit/markup.h"

namespace kamix {

void DrawStatement(Ui& ui, const ExerciseRecord& record, const StatementLayout& layout) {
    const auto& ct = ui.ColourTable;
    for (int i = 1; i <= record.StatementCount; ++i) {
        WriteMarkupLine(ui, layout.start, page::StatementRow(i), layout.left, layout.width,
                        record.StatementLines[i], ct[layout.bg], ct[layout.fg],
                        ct[layout.highlightBg], ct[layout.highlightFg]);
    }
    for (int i = 1; i <= record.BottomCount; ++i) {
        WriteCentredMessage(ui, page::BottomRow(i), record.BottomLines[i], layout.bottomBg);
    }
}

std::optional<std::string> AnswerField::Ask(Ui& ui) const {
    const EntryResult answer = EntryFieldRequest{.column = column,
                                                 .row = row,
                                                 .length = length,
                                                 .fill = '\xB0',  // ░
                                                 .bg = ui.ColourTable[Slot::kBlue],
                                                 .fg = ui.ColourTable[Slot::kWhite],
                                                 .timeLimit = timeLimit,
                                                 .defaultText = defaultText,
                                                 .fallback = fallback,
                                                 .keepTypedAhead = keepTypedAhead,
                                                 .readAloud = readAloud,
                                                 .asks = asks}
                                   .Ask(ui);
    // Escape is told apart from an empty answer, which comes back as an empty string; callers must
    // test the optional, not the text.
    if (answer.escaped) return std::nullopt;
    return answer.text;
}

void WriteCorrection(Ui& ui, const TextBank& texts, std::string_view rightAnswer) {
    WriteCentredMessage(ui, page::kCorrectionRow,
                        texts[TextLine::kRightAnswerWas] + std::string(rightAnswer), Slot::kRed,
                        Slot::kYellow);
}

void WriteCentredMessage(Ui& ui, int row, std::string_view text, Slot bg, Slot fg) {
    const auto& ct = ui.ColourTable;
    // Start column 0 centres the text, while the field cleared is columns 1 to 80. An empty text
    // therefore blanks the row, as RunExercise does with its closing prompt.
    WriteMarkupLine(ui, 0, row, 1, 80, text, ct[bg], ct[fg], ct[bg], ct[fg]);
}

}  // namespace kamix
