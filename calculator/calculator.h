// The on-screen calculator: a drawn keypad, calculations typed on the
// keyboard and worked out strictly from left to right, and the free use of
// "Libre usage".
//
// CalculatorFreeUse: calculations one after another on a keypad at column
// 30, row 8, until Escape, a full tape or the idle state. It judges nothing;
// it returns true when the pupil left with Escape or a full tape.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/text_bank.h"
#include "toolkit/ui.h"

namespace kamix {

// `speech`: what the read-aloud key says while the calculator waits (UTF-8).
bool CalculatorFreeUse(Ui& ui, const TextBank& texts, std::string_view speech = {});

// The prompt of the free use, on row 24 while a calculation runs (UTF-8).
inline constexpr std::string_view kFreeUsePrompt = "Appuie sur ESC pour arrêter...";

struct CalculationOutcome {
    int16_t result = 0;
    bool abandoned = false;
};

// The calculator on a keypad at column `col`, row `row`: it covers columns
// col to col + 20 and rows row to row + 10; row + 1 is the display, nine
// columns from col + 9, in white on brown.
struct Calculator {
    int col = 1;
    int row = 1;
    // What the read-aloud key says while a calculation waits for a key
    // (UTF-8; empty for none).
    std::string_view readAloud = {};
    void Draw(Ui& ui) const;
    // One calculation, from the first key to the result: its result, or
    // abandoned (Escape or a full tape). The tape label goes at (tapeRow,
    // tapeCol) and the tape below it, both first written with the first key
    // taken; refusals are shown on row 23, a full tape on row 20.
    CalculationOutcome Run(Ui& ui, const TextBank& texts, int tapeCol, int tapeRow) const;
};

}  // namespace kamix
