// One calculation on the calculator, without a screen: the keys go in one at
// a time, the display value, the tape and the way each key ended come out.
//
// The calculator works strictly from left to right, with parentheses for
// grouping and no precedence: 2 + 3 x 4 = gives 20. Operands are 16-bit
// integers; the number on the display is a single-precision real, so a final
// product such as 200 x 200 shows 40000 (its result is then 0).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/key.h"

namespace kamix {

class CalculatorState {
public:
    static constexpr int kStackSize = 31;        // entries 0..30
    static constexpr int kMaxDepth = 20;         // open parentheses
    static constexpr int kTapeEnd = 50;          // tape column + tape length never passes it
    static constexpr int kMaxNumberLength = 4;   // characters of the current number
    static constexpr int kMaxShown = 999999999;  // the display's nine columns
    static constexpr int kSmallest = -32768;
    static constexpr int kLargest = 32767;

    // Why a key was dropped.
    enum class Refusal {
        kNone,
        kKey,            // not a calculator key here: a beep
        kNumberTooLong,  // a fifth character in the number
        kTooBig,         // a value the calculator cannot carry on with
        kTooSmall,
    };
    enum class Outcome {
        kRefused,    // the key was dropped; nothing changed
        kGoesOn,     // the key was taken; wait for the next one
        kEnded,      // "=": the calculation is over
        kAbandoned,  // Escape or a full tape
    };
    struct Step {
        Outcome outcome = Outcome::kGoesOn;
        Refusal refusal = Refusal::kNone;
        bool tapeFull = false;    // abandoned because the key did not fit on the tape
        bool unbalanced = false;  // "=" with a parenthesis left open: the value is 0
    };

    // Pre: 1 <= tapeColumn < kTapeEnd.
    explicit CalculatorState(int tapeColumn) : tapeColumn_(tapeColumn) {}

    // One key. Pre: the calculation has not ended.
    Step Press(Key key);

    // Ends the calculation with 0 on the display: what the idle "=" does when
    // the calculation cannot be finished as it stands.
    Step EndAtZero();

    // The number on the display.
    float Value() const { return value_; }
    // The whole number the display shows, as the display writes it: right
    // aligned in nine columns.
    std::string DisplayText() const;
    // The accepted keys, as typed.
    const std::string& Tape() const { return tape_; }
    // The text of the number being formed.
    const std::string& Number() const { return number_; }
    int Height() const { return height_; }
    int Depth() const { return depth_; }
    // What the calculation gives its caller: the value to the nearest whole
    // number, or 0 when it is 32764 or more.
    int16_t Result() const;

private:
    Refusal Structure(char key);
    Refusal OpenParenthesis();
    Refusal CloseParenthesis();
    Refusal Operator(char op);
    Refusal Equals();
    bool Push(std::string entry);
    void Combine();
    void Backspace();

    int tapeColumn_;
    std::string tape_;
    std::string number_;
    std::array<std::string, kStackSize> stack_;
    int height_ = 0;
    int depth_ = 0;
    std::array<int16_t, kMaxDepth + 1> pending_{};
    float value_ = 0;
    bool unbalanced_ = false;
};

}  // namespace kamix
