/*
 * Computes screen widths, menu boxes and hot keys as plain arithmetic on the text, with nothing
 * drawn and no state kept. LastTextColumn adds ShownLength to a start column, while MeasureMenu
 * takes its width from LongestLine, so the same text can measure wider in a menu than in a mark-up
 * field.
 */
#include "tools/check/screen_fit.h"

#include <algorithm>

#include "platform/text.h"
#include "toolkit/markup.h"
#include "toolkit/screen.h"

namespace kamix::check {

int ShownLength(std::string_view text) {
    if (!text.empty() && text.front() == '\\') text.remove_prefix(1);
    // The writer's own walk: text before a mark, the character after a "#",
    // the span between two "@" (a "#" in it is shown), the rest after a lone "@".
    int shown = 0;
    // For "a#bc@d#e@f" the count goes 1 for "a", 2 with "b", 3 with "c", 6 with the span "d#e" and
    // 7 with "f"; a "#" at the very end adds nothing.
    while (!text.empty()) {
        const size_t mark = text.find_first_of("@#");
        if (mark == std::string_view::npos) {
            shown += static_cast<int>(text.size());
            break;
        }
        shown += static_cast<int>(mark);
        if (text[mark] == '#') {
            shown += mark + 1 < text.size() ? 1 : 0;
            text.remove_prefix(std::min(mark + 2, text.size()));
            continue;
        }
        const size_t close = text.find('@', mark + 1);
        if (close == std::string_view::npos) {
            shown += static_cast<int>(text.size() - mark - 1);
            break;
        }
        shown += static_cast<int>(close - mark - 1);
        text.remove_prefix(close + 1);
    }
    return shown;
}

int LastTextColumn(const Field& field, std::string_view text) {
    int start = field.start;
    if (!text.empty() && text.front() == '\\') {
        text.remove_prefix(1);
        start = 0;
    }
    int col = start;
    if (start == 0) {
        // The writer centres on the count of characters that are not marks.
        const int n = MarkupLength(text);
        // Half the free room, rounded down, but at least 1: ten plain characters in columns 1 to
        // 80 give p = 35 and start at column 36, and a text wider than its field starts at left +
        // 1.
        const int diff = field.width - n;
        const int p = std::max(diff >= 0 ? diff / 2 : -((-diff + 1) / 2), 1);
        col = field.left + p;
    }
    return col + ShownLength(text) - 1;
}

bool HasMarkup(std::string_view text) {
    return (!text.empty() && text.front() == '\\') ||
           text.find_first_of("@#") != std::string_view::npos;
}

MenuBox MeasureMenu(const std::string& title, const std::vector<std::string>& lines) {
    std::vector<std::string> all = {title};
    all.insert(all.end(), lines.begin(), lines.end());
    MenuBox box;
    box.longest = LongestLine(all);  // the widget's measure: marks and "#" count
    const int n = static_cast<int>(lines.size());
    box.height = title.empty() ? n + 2 : n + 4;
    return box;
}

char HotKey(std::string_view line) {
    const size_t mark = line.find('#');
    // A "#" at the end of the line marks nothing, so it also gives 0, which HotKeyReachable
    // refuses.
    if (mark == std::string_view::npos || mark + 1 >= line.size()) return 0;
    return AsciiUpper(line[mark + 1]);
}

bool HotKeyReachable(char key) {
    const auto code = static_cast<unsigned char>(key);
    return code >= 36 && code <= 122 && key != ' ';
}

}  // namespace kamix::check
