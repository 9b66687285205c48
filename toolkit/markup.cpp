/*
 * Writes one line of marked-up text in pieces: a running column advances by the size of each
 * piece, so the blanks before the text, its plain and highlighted parts and the blanks after it
 * join without gaps.
 */
#include "toolkit/markup.h"

#include <algorithm>
#include <string>

#include "toolkit/screen.h"

namespace kamix {

int MarkupLength(std::string_view text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return c != '@' && c != '#'; }));
}

void WriteMarkupLine(Ui& ui, int start, int row, int left, int width, std::string_view text,
                     Colour bg, Colour fg, Colour highlightBg, Colour highlightFg) {
    int col = start;
    auto write = [&](std::string_view part, bool highlight) {
        WriteAt(ui, row, col, part, highlight ? highlightFg : fg, highlight ? highlightBg : bg);
        col += static_cast<int>(part.size());
    };
    if (start > left) {
        col = left;
        write(std::string(static_cast<size_t>(start - left), ' '), false);
    }
    if (!text.empty() && text.front() == '\\') {
        text.remove_prefix(1);
        start = 0;
    }
    if (start == 0) {
        // The marks are left out of the count, so they do not shift the centre: 11 shown
        // characters in a width of 40 get (40 - 11) / 2 = 14 blanks. An overlong text still gets
        // one.
        const int p = std::max((width - MarkupLength(text)) / 2, 1);
        col = left;
        write(std::string(static_cast<size_t>(p), ' '), false);
    }
    while (!text.empty()) {
        const size_t mark = text.find_first_of("@#");
        if (mark == std::string_view::npos) {
            write(text, false);
            break;
        }
        write(text.substr(0, mark), false);
        if (text[mark] == '#') {
            write(text.substr(mark + 1, 1), true);
            // A "#" that ends the text has no character to highlight; the min keeps the removal
            // within the text.
            text.remove_prefix(std::min(mark + 2, text.size()));
            continue;
        }
        const size_t close = text.find('@', mark + 1);
        if (close == std::string_view::npos) {
            write(text.substr(mark + 1), true);
            break;
        }
        write(text.substr(mark + 1, close - mark - 1), true);
        text.remove_prefix(close + 1);
    }
    // Column 80 caps the blanks: left 60 and width 30 would end at 89.
    const int fieldEnd = std::min(left + width - 1, 80);
    if (col <= fieldEnd) {
        write(std::string(static_cast<size_t>(fieldEnd - col + 1), ' '), false);
    }
}

}  // namespace kamix
