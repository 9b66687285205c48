// The mark-up line writer against a model of the mark-up: the cells from
// the line's first column hold the text without its marks, the highlighted
// characters in the highlight colours, the field's other cells blanks, and
// no other cell changes: nothing past the field unless the text runs past
// it, and nothing outside the screen.
//
// Input: start column (0..80, 0 centres), row, left column, width, then the
// text.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/headless/headless.h"
#include "toolkit/markup.h"
#include "toolkit/ui.h"

namespace kamix {
namespace {

struct Shown {
    char c;
    bool highlight;
};

// The mark-up as the pupil sees it: "\" first centres (not shown), "@..@"
// highlights a span (a lone "@" the rest; a "#" inside is shown), "#x"
// highlights the one character x (a "#" at the end shows nothing).
std::vector<Shown> Model(std::string_view text) {
    std::vector<Shown> shown;
    if (!text.empty() && text.front() == '\\') text.remove_prefix(1);
    bool inSpan = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '@') {
            inSpan = !inSpan;
        } else if (c == '#' && !inSpan) {
            if (i + 1 < text.size()) shown.push_back({text[++i], true});
        } else {
            shown.push_back({c, inSpan});
        }
    }
    return shown;
}

constexpr Colour kBg = Colour::kBlue, kFg = Colour::kWhite;
constexpr Colour kHighBg = Colour::kRed, kHighFg = Colour::kYellow;
constexpr Cell kUntouched = MakeCell('~', 0x5D);

}  // namespace
}  // namespace kamix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kamix;
    fuzz::Input input(data, size);
    const int start = input.Byte() % 81;
    const int row = 1 + input.Byte() % kRows;
    const int left = 1 + input.Byte() % kCols;
    const int width = input.Byte() % 81;
    const std::string_view text = input.Rest();

    HeadlessPlatform platform("/nonexistent");
    Ui ui(platform);
    ScreenCells& cells = platform.Screen().Cells();
    cells.fill(kUntouched);
    WriteMarkupLine(ui, start, row, left, width, text, kBg, kFg, kHighBg, kHighFg);

    const bool marked = !text.empty() && text.front() == '\\';
    const bool centred = start == 0 || marked;
    const std::vector<Shown> shown = Model(text);
    const int length = MarkupLength(marked ? text.substr(1) : text);
    const int first = centred ? left + std::max((width - length) / 2, 1) : start;
    const int fieldEnd = std::min(left + width - 1, kCols);
    const int textEnd = first + static_cast<int>(shown.size()) - 1;
    std::vector<Cell> expected(cells.begin(), cells.end());
    std::fill(expected.begin(), expected.end(), kUntouched);
    auto put = [&](int col, char c, Colour fg, Colour bg) {
        const int at = (row - 1) * kCols + col - 1;
        if (at >= 0 && at < kCells)
            expected[at] = MakeCell(static_cast<uint8_t>(c), Attribute(fg, bg));
    };
    // Blanks from the left column to the start column, then to the centred
    // text's first column.
    for (int col = left; col < start; ++col) put(col, ' ', kFg, kBg);
    if (centred) {
        for (int col = left; col < first; ++col) put(col, ' ', kFg, kBg);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        put(first + static_cast<int>(i), shown[i].c, shown[i].highlight ? kHighFg : kFg,
            shown[i].highlight ? kHighBg : kBg);
    }
    for (int col = textEnd + 1; col <= fieldEnd; ++col) put(col, ' ', kFg, kBg);
    for (int i = 0; i < kCells; ++i) FUZZ_CHECK(cells[i] == expected[i]);
    // A text that fits its field, from a start inside it, leaves every cell
    // past the field as it was.
    if (textEnd <= fieldEnd && start - 1 <= fieldEnd) {
        for (int col = fieldEnd + 1; col <= kCols; ++col) {
            FUZZ_CHECK(platform.Screen().At(row, col) == kUntouched);
        }
    }
    return 0;
}
