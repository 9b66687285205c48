// The calculator, fed keys: its stack, parentheses, number and tape stay
// within their bounds, the display shows nine columns, a refused key
// changes nothing, and the result is a 16-bit whole number below 32764.
//
// Input: the tape's column, then keys: a 0 byte and the next one make an
// extended key, any other byte is one ordinary key.
#include <cmath>
#include <string>

#include "calculator/calculator_state.h"
#include "fuzz/fuzz_support.h"

namespace kamix {
namespace {

using C = CalculatorState;

void CheckBounds(const C& c, int tapeColumn) {
    FUZZ_CHECK(c.Height() >= 0 && c.Height() <= C::kStackSize);
    FUZZ_CHECK(c.Depth() >= 0 && c.Depth() <= C::kMaxDepth);
    // Typed, four digits; a result taken on, its number form (a sign and nine).
    FUZZ_CHECK(c.Number().size() <= 10);
    FUZZ_CHECK(tapeColumn + static_cast<int>(c.Tape().size()) <= C::kTapeEnd);
    FUZZ_CHECK(c.DisplayText().size() == 9);
    FUZZ_CHECK(std::isfinite(c.Value()));
    FUZZ_CHECK(c.Value() >= C::kSmallest && static_cast<double>(c.Value()) <= C::kMaxShown);
    const int16_t result = c.Result();
    FUZZ_CHECK(result < 32764);
}

struct Seen {
    std::string tape, number, display;
    int height, depth;
    float value;
    bool operator==(const Seen&) const = default;
};
Seen Look(const C& c) {
    return {c.Tape(), c.Number(), c.DisplayText(), c.Height(), c.Depth(), c.Value()};
}

}  // namespace
}  // namespace kamix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kamix;
    fuzz::Input input(data, size);
    const int tapeColumn = 1 + input.Byte() % (C::kTapeEnd - 1);
    C calc(tapeColumn);
    std::string_view keys = input.Rest();
    bool over = false;
    while (!keys.empty() && !over) {
        Key key = Key::Char(keys[0]);
        keys.remove_prefix(1);
        if (key.Code() == 0) {
            if (keys.empty()) break;
            key = Key::Scan(static_cast<uint8_t>(keys[0]));
            keys.remove_prefix(1);
        }
        const Seen before = Look(calc);
        const C::Step step = calc.Press(key);
        if (step.outcome == C::Outcome::kRefused) {
            FUZZ_CHECK(step.refusal != C::Refusal::kNone);
            FUZZ_CHECK(Look(calc) == before);
        }
        over = step.outcome == C::Outcome::kEnded || step.outcome == C::Outcome::kAbandoned;
        if (step.outcome == C::Outcome::kEnded && step.unbalanced) FUZZ_CHECK(calc.Value() == 0);
        CheckBounds(calc, tapeColumn);
    }
    if (!over) {
        calc.EndAtZero();
        FUZZ_CHECK(calc.Value() == 0 && calc.Result() == 0);
    }
    return 0;
}
