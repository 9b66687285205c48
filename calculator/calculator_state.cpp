#include "calculator/calculator_state.h"

#include <cmath>

#include "platform/text.h"

namespace kamix {
namespace {

enum class KeyKind { kOther, kEscape, kBackspace, kDigit, kStructural };

struct KeyRule {
    char key;
    KeyKind kind;
    char meaning;  // for the structural keys: "(", ")", "+", "-", "*" or "="
};

// The keys the calculator knows, apart from the digits. "x" and "X" are the
// keypad's multiplication sign; there is no division key.
constexpr KeyRule kKeyRules[] = {
    {'\x1B', KeyKind::kEscape, 0},    {'\b', KeyKind::kBackspace, 0},
    {'(', KeyKind::kStructural, '('}, {')', KeyKind::kStructural, ')'},
    {'x', KeyKind::kStructural, '*'}, {'X', KeyKind::kStructural, '*'},
    {'*', KeyKind::kStructural, '*'}, {'+', KeyKind::kStructural, '+'},
    {'-', KeyKind::kStructural, '-'}, {'=', KeyKind::kStructural, '='},
};

KeyRule Classify(Key key) {
    if (!key.IsChar()) return {0, KeyKind::kOther, 0};  // no key, or an extended key
    const char c = key.AsChar();
    if (c >= '0' && c <= '9') return {c, KeyKind::kDigit, 0};
    for (const KeyRule& rule : kKeyRules) {
        if (rule.key == c) return rule;
    }
    return {c, KeyKind::kOther, 0};
}

using Refusal = CalculatorState::Refusal;

Refusal OutsideRange(double v, double lowest, double highest) {
    if (v > highest) return Refusal::kTooBig;
    if (v < lowest) return Refusal::kTooSmall;
    return Refusal::kNone;
}

// Operands are 16-bit integers.
Refusal OperandRange(double v) {
    return OutsideRange(v, CalculatorState::kSmallest, CalculatorState::kLargest);
}

// A value that is only shown may pass 32767 (its result is then 0), but it
// must fit the display and come back as a 16-bit integer when it is negative.
Refusal ShownRange(double v) {
    return OutsideRange(v, CalculatorState::kSmallest, CalculatorState::kMaxShown);
}

// The integer value of a number text: " 7" and "-35" as well as typed
// digits; an empty text is 0.
double IntegerValue(std::string_view text) {
    return LeadingNumber(text);
}

}  // namespace

CalculatorState::Step CalculatorState::Press(Key key) {
    const KeyRule rule = Classify(key);
    switch (rule.kind) {
        case KeyKind::kOther:
            return {Outcome::kRefused, Refusal::kKey};
        case KeyKind::kEscape:
            return {Outcome::kAbandoned};
        case KeyKind::kBackspace:
            Backspace();
            return {};
        case KeyKind::kDigit:
            if (number_.size() >= kMaxNumberLength) {
                return {Outcome::kRefused, Refusal::kNumberTooLong};
            }
            number_ += rule.key;
            value_ = static_cast<float>(IntegerValue(number_));
            break;
        case KeyKind::kStructural:
            break;
    }
    // A structural key is tried on a copy first, so that a refused key
    // leaves nothing behind, not even on the tape.
    CalculatorState next = *this;
    if (rule.kind == KeyKind::kStructural) {
        if (const Refusal r = next.Structure(rule.meaning); r != Refusal::kNone) {
            return {Outcome::kRefused, r};
        }
    }
    if (static_cast<int>(tape_.size()) + 1 + tapeColumn_ > kTapeEnd) {
        return {Outcome::kAbandoned, Refusal::kNone, true};
    }
    next.tape_ = tape_ + rule.key;
    *this = std::move(next);
    if (rule.meaning == '=') return {Outcome::kEnded, Refusal::kNone, false, unbalanced_};
    return {};
}

CalculatorState::Step CalculatorState::EndAtZero() {
    value_ = 0;
    return {Outcome::kEnded};
}

std::string CalculatorState::DisplayText() const {
    std::string text = std::to_string(std::lround(value_));
    if (text.size() < 9) text.insert(0, 9 - text.size(), ' ');
    return text;
}

int16_t CalculatorState::Result() const {
    // Pre: the value is at least -32768, which the refusals keep.
    return value_ < 32764 ? static_cast<int16_t>(std::lround(value_)) : int16_t{0};
}

void CalculatorState::Backspace() {
    // The whole number goes, not one digit.
    size_t kept = tape_.size();
    while (kept > 0 && tape_[kept - 1] >= '0' && tape_[kept - 1] <= '9') --kept;
    if (kept == tape_.size()) return;
    tape_.resize(kept);
    number_.clear();
    value_ = 0;
}

CalculatorState::Refusal CalculatorState::Structure(char key) {
    switch (key) {
        case '(':
            return OpenParenthesis();
        case ')':
            return CloseParenthesis();
        case '=':
            return Equals();
        default:
            return Operator(key);
    }
}

// The number typed before "(" stays in number and starts the number inside.
CalculatorState::Refusal CalculatorState::OpenParenthesis() {
    if (depth_ == kMaxDepth || !Push("(")) return Refusal::kKey;
    ++depth_;
    pending_[depth_] = 0;
    // ")" and "=" push one entry more: keep room for it.
    return height_ < kStackSize ? Refusal::kNone : Refusal::kKey;
}

// The parenthesis' value stays in number, so digits typed now are appended.
// Unless nothing is left open or pending, that value must serve as an
// operand later: it is refused now, while the pupil can still correct it.
CalculatorState::Refusal CalculatorState::CloseParenthesis() {
    if (depth_ == 0 || !Push(number_)) return Refusal::kKey;
    Combine();
    --height_;  // the matching "("
    --depth_;
    return height_ == 0 ? ShownRange(value_) : OperandRange(value_);
}

// An operator first carries out the operation waiting at its depth, if any:
// that is the strict left-to-right order. Its left operand must be a 16-bit
// integer: a parenthesis' value may be larger.
CalculatorState::Refusal CalculatorState::Operator(char op) {
    if (const Refusal r = OperandRange(IntegerValue(number_)); r != Refusal::kNone) return r;
    if (pending_[depth_] != 0) {
        if (!Push(number_)) return Refusal::kKey;
        Combine();
        if (const Refusal r = OperandRange(value_); r != Refusal::kNone) return r;
    }
    if (!Push(number_) || !Push(std::string(1, op))) return Refusal::kKey;
    ++pending_[depth_];
    number_.clear();
    return height_ < kStackSize ? Refusal::kNone : Refusal::kKey;
}

// With a parenthesis still open the calculation ends at 0, whatever the last
// operation gave.
CalculatorState::Refusal CalculatorState::Equals() {
    if (height_ > 0) {
        if (!Push(number_)) return Refusal::kKey;
        Combine();
    }
    if (height_ > 0 || depth_ != 0) {
        unbalanced_ = true;
        value_ = 0;
        return Refusal::kNone;
    }
    return ShownRange(value_);
}

bool CalculatorState::Push(std::string entry) {
    if (height_ == kStackSize) return false;
    stack_[static_cast<size_t>(height_++)] = std::move(entry);
    return true;
}

// Joins the operation on top of the stack into one value: "O op Q", or "( Q"
// (the "(" stays). Sums and differences are whole numbers; products are
// worked in single precision, as the display shows them.
// Pre: O and Q are 16-bit integers, which the refusals keep.
void CalculatorState::Combine() {
    const auto top = static_cast<size_t>(height_ - 1);
    const double right = IntegerValue(stack_[top]);
    double result = right;
    int below = height_ - 1;
    if (height_ >= 3 && stack_[top - 1] != "(") {
        const double left = IntegerValue(stack_[top - 2]);
        switch (stack_[top - 1][0]) {
            case '-':
                result = left - right;
                break;
            case '*':
                result = static_cast<float>(left) * static_cast<float>(right);
                break;
            default:
                result = left + right;
                break;
        }
        below = height_ - 3;
    }
    height_ = below;
    value_ = static_cast<float>(result);
    number_ = NumberForm(std::lround(value_));
    --pending_[depth_];
}

}  // namespace kamix
