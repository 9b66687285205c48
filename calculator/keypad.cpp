#include <array>
#include <string_view>

#include "calculator/calculator.h"
#include "platform/cp437.h"
#include "toolkit/screen.h"

namespace kamix {
namespace {

// The keypad as it is drawn, line 2 being the display.
constexpr std::array<std::string_view, 11> kKeypadPicture = {
    "╔═══════════════════╗", "║                   ║", "╟───┬───┬───┬───┬───╢",
    "║ 7 │ 8 │ 9 │ ( │ ) ║", "╟───┼───┼───┼───┴───╢", "║ 4 │ 5 │ 6 │   x   ║",
    "╟───┼───┼───┼───┬───╢", "║ 1 │ 2 │ 3 │ + │ - ║", "╟───┴───┴───┼───┴───╢",
    "║     0     │   =   ║", "╚═══════════╧═══════╝",
};

struct Colours {
    Slot fg, bg;
};

// Each character in its own colour: the digits, the frame (every box
// character) on the dark background, and the rest (signs, the keys'
// insides, the display's blanks).
Colours KeypadColours(uint8_t ch) {
    if (ch >= '0' && ch <= '9') return {Slot::kWhite, Slot::kBrown};
    if (ch > 128) return {Slot::kWhite, Slot::kDark};
    return {Slot::kYellow, Slot::kBrown};
}

}  // namespace

void Calculator::Draw(Ui& ui) const {
    for (size_t line = 0; line < kKeypadPicture.size(); ++line) {
        const std::string text = Cp437(kKeypadPicture[line]);
        for (size_t i = 0; i < text.size(); ++i) {
            const Colours c = KeypadColours(static_cast<uint8_t>(text[i]));
            WriteAt(ui, row + static_cast<int>(line), col + static_cast<int>(i),
                    std::string_view(&text[i], 1), ui.ColourTable[c.fg], ui.ColourTable[c.bg]);
        }
    }
}

}  // namespace kamix
