// Where the program's writers put a text: the columns a mark-up line takes
// in its field, the size of a menu box. The formulas are those of the
// mark-up writer and of the menu widget, so that the checker measures
// exactly what the screen will show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kamix::check {

// A field of a screen row as the mark-up writer is given it: the start
// column (0 = centred), the first column and the width of the field.
struct Field {
    int start = 0;
    int left = 1;
    int width = 80;
    int LastColumn() const { return left + width - 1 > 80 ? 80 : left + width - 1; }
};

// The number of characters the mark-up writer shows for `text` ("@" pairs
// and the "#" of a highlighted character are not shown, a leading "\" is
// not shown).
int ShownLength(std::string_view text);

// The last column on which the writer puts a character of `text` (the
// column before the start when it shows nothing).
int LastTextColumn(const Field& field, std::string_view text);

// True when `text` uses the writer's mark-up: a leading "\", an "@" or a "#".
bool HasMarkup(std::string_view text);

// A menu as the widget draws it: the width of its longest line (title,
// marks and "#" included) and its box.
struct MenuBox {
    int longest = 0;  // w
    int width() const { return longest + 6; }
    int height = 0;
};
MenuBox MeasureMenu(const std::string& title, const std::vector<std::string>& lines);

// The hot key of a menu line: the character after its first "#", in upper
// case, or 0 for a line without one.
char HotKey(std::string_view line);

// Whether the widget can reach a hot key from the keyboard: it looks up the
// keys with codes 36..122, upper-cased, and Alt with the letters.
bool HotKeyReachable(char key);

}  // namespace kamix::check
