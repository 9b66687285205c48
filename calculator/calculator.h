// The on-screen calculator: a drawn keypad, calculations typed on the
// keyboard and worked out strictly from left to right, and the free use of
// "Libre usage".
//
// DrawKeypad. In: ToolArgs 1 keypad column C, 2 keypad row R. The keypad
// covers columns C to C + 20 and rows R to R + 10; row R + 1 is the display.
//
// RunCalculation runs one calculation, from the first key to the result.
// In: ToolArgs 1 keypad column C, 2 keypad row R, 4 display background, 5
// display foreground, 6 tape column T, 7 tape row U; TextBank 112 (the
// calculation is too long) and 113 (the tape label). Out: ToolArgs 1 the
// result, 8 = 1 when the calculation was abandoned (Escape or a full tape),
// else 0. The display is nine columns from (R + 1, C + 9); the tape label
// goes at (U, T) and the tape below it, both first written with the first
// key taken. Refusals are shown on row 23, a full tape on row 20.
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

void DrawKeypad(Ui& ui);
void RunCalculation(Ui& ui, const TextBank& texts);
bool CalculatorFreeUse(Ui& ui, const TextBank& texts);

// The prompt of the free use, on row 24 while a calculation runs (UTF-8).
inline constexpr std::string_view kFreeUsePrompt = "Appuie sur ESC pour arrêter...";

struct CalculationOutcome {
    int16_t result = 0;
    bool abandoned = false;
};

// Typed front door to the calculator on a keypad at (col, row), with the
// display in white on brown: fills the slots and calls. LineList 1 is the
// caller's to set.
struct Calculator {
    int col = 1;
    int row = 1;
    void Draw(Ui& ui) const;
    // One calculation with its tape label at (tapeRow, tapeCol).
    CalculationOutcome Run(Ui& ui, const TextBank& texts, int tapeCol, int tapeRow) const;
};

}  // namespace kamix
