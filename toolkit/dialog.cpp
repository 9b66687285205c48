#include "toolkit/dialog.h"

#include <algorithm>

namespace kamix {
namespace {

// Floor division, for the layout's halves of odd widths.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int CountFromLast(const std::array<std::string, 3>& lines) {
    for (int i = 3; i >= 1; --i) {
        if (!lines[i - 1].empty()) return i;
    }
    return 0;
}

int Longest(const std::array<std::string, 3>& lines) {
    size_t n = 0;
    for (const auto& line : lines) n = std::max(n, line.size());
    return static_cast<int>(n);
}

}  // namespace

DialogLayout LayOutDialog(const std::array<std::string, 3>& messages,
                          const std::array<std::string, 3>& labels, int defaultButton,
                          int heightCode, int widthCode, int top, int left) {
    DialogLayout d;
    d.buttonHeight = (heightCode >= 0 && heightCode <= 2) ? 2 * heightCode + 3 : 3;
    d.extraWidth = (widthCode >= 0 && widthCode <= 5) ? 4 * widthCode + 6 : 6;
    d.messages = CountFromLast(messages);
    d.buttons = CountFromLast(labels);
    d.defaultButton = std::min(defaultButton, d.buttons);
    if (d.defaultButton == 0) d.defaultButton = 1;
    d.messageWidth = Longest(messages);
    d.labelWidth = Longest(labels);
    d.buttonWidth = d.labelWidth + 4;
    auto row = [&] { return d.buttonWidth * d.buttons + (d.buttons + 1) * d.gap; };
    while (row() < d.messageWidth) ++d.gap;
    d.width = d.extraWidth + row();
    d.height = 2 * d.messages + 3 + (d.buttons > 0 ? d.buttonHeight + 1 : 0);
    d.left = left != 0 ? left : FloorDiv(80 - d.width, 2) + 1;
    d.top = top != 0 ? top : FloorDiv(25 - d.height, 2);
    const int innerLeft = d.left + 1, innerWidth = d.width - 2;
    d.buttonTop = d.top + 1 + 2 * d.messages + 1;
    switch (d.buttons) {
        case 1:
            d.buttonLeft[0] = innerLeft + FloorDiv(innerWidth - d.labelWidth, 2) - 2;
            break;
        case 2:
        case 3: {
            const int q = FloorDiv(innerWidth - d.buttons * d.buttonWidth, d.buttons + 1);
            d.buttonLeft[0] = innerLeft + q;
            for (int i = 1; i < d.buttons; ++i) {
                d.buttonLeft[i] = d.buttonLeft[i - 1] + d.buttonWidth + q;
            }
            break;
        }
        default:
            break;
    }
    return d;
}

}  // namespace kamix
