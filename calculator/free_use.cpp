#include "calculator/calculator.h"
#include "platform/cp437.h"
#include "toolkit/keys.h"
#include "toolkit/pages.h"
#include "toolkit/screen.h"

namespace kamix {

// Calculations one after another, without questions or results. The
// display keeps the last result until the next calculation starts at 0.
void CalculatorFreeUse(Globals& g) {
    constexpr Calculator kCalculator{30, 8};
    constexpr int kTapeCol = 5, kTapeRow = 4;  // 45 keys fit on the tape
    const auto& ct = g.ColourTable;
    kCalculator.Draw(g);
    g.ToolArgs[8] = 0;
    for (;;) {
        WriteCentredRow(g, Cp437("Appuie sur ESC pour arrêter..."), 24, ct[36], ct[49]);
        g.LineList[1].clear();
        const CalculationOutcome outcome = kCalculator.Run(g, kTapeCol, kTapeRow);
        if (g.IdleFlag != 0) {
            Pause(g, 2);  // time to see the result of the demonstration
            return;
        }
        if (outcome.abandoned) return;
        WaitAnyKey(g);
        FillBox(g, 1, kTapeRow, 80, 4, ' ', ct[28], ct[28]);  // rows 4 to 7: the tape
    }
}

}  // namespace kamix
