#include "calculator/calculator.h"
#include "platform/cp437.h"
#include "toolkit/keys.h"
#include "toolkit/pages.h"
#include "toolkit/screen.h"
#include "toolkit/wait.h"

namespace kamix {

// Calculations one after another, without questions or results. The
// display keeps the last result until the next calculation starts at 0.
bool CalculatorFreeUse(Ui& ui, const TextBank& texts, std::string_view speech) {
    const Calculator kCalculator{.col = 30, .row = 8, .readAloud = speech};
    constexpr int kTapeCol = 5, kTapeRow = 4;  // 45 keys fit on the tape
    const auto& ct = ui.ColourTable;
    kCalculator.Draw(ui);
    for (;;) {
        WriteCentredRow(ui, Cp437(kFreeUsePrompt), 24, ct[Slot::kBlue], ct[Slot::kWhite]);
        const CalculationOutcome outcome = kCalculator.Run(ui, texts, kTapeCol, kTapeRow);
        if (ui.IdleFlag) {
            Pause(ui, 2);  // time to see the result of the demonstration
            return outcome.abandoned;
        }
        if (outcome.abandoned) return true;
        WaitAnyKey(ui, speech);  // the page is still the free use's
        FillBox(ui, 1, kTapeRow, 80, 4, ' ', ct[Slot::kDark],
                ct[Slot::kDark]);  // rows 4 to 7: the tape
    }
}

}  // namespace kamix
