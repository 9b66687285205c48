#include "exercises/question_page.h"

#include "toolkit/keys.h"
#include "toolkit/markup.h"

namespace kamix {

void DrawStatement(Globals& g, const StatementLayout& layout) {
    const auto& ct = g.ColourTable;
    for (int i = 1; i <= g.StatementCount; ++i) {
        WriteMarkupLine(g, layout.start, 9 + i, layout.left, layout.width, g.StatementLines[i],
                        ct[layout.bg], ct[layout.fg], ct[layout.highlightBg],
                        ct[layout.highlightFg]);
    }
    for (int i = 1; i <= g.BottomCount; ++i) {
        WriteCentredMessage(g, 21 + i, g.BottomLines[i], layout.bottomBg);
    }
}

std::optional<std::string> AnswerField::Ask(Globals& g) const {
    g.FallbackAnswer = fallback;
    g.ToolArgs[1] = static_cast<int16_t>(column);
    g.ToolArgs[2] = static_cast<int16_t>(row);
    g.ToolArgs[3] = static_cast<int16_t>(length);
    g.ToolArgs[4] = 1;
    g.ToolArgs[5] = 176;  // ░
    g.ToolArgs[6] = g.ColourTable[36];
    g.ToolArgs[7] = g.ColourTable[49];
    g.ToolArgs[9] = static_cast<int16_t>(timeLimit);
    g.LineList[1] = defaultText;
    EntryField(g);
    if (g.ToolArgs[8] == 1) return std::nullopt;
    return g.LineList[1];
}

void WriteCorrection(Globals& g, std::string_view rightAnswer) {
    WriteCentredMessage(g, 22, g.TextBank[7] + std::string(rightAnswer), 39, 48);
}

void WriteCentredMessage(Globals& g, int row, std::string_view text, int bg, int fg) {
    const auto& ct = g.ColourTable;
    WriteMarkupLine(g, 0, row, 1, 80, text, ct[bg], ct[fg], ct[bg], ct[fg]);
}

}  // namespace kamix
