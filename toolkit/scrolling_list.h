// A list longer than the screen: a shadowed box that shows some of its
// lines, one highlighted; the arrows move it, Page Up and Page Down move it
// by a boxful, Home and End go to the ends, a letter goes to the next line
// that starts with it (an accented letter counts as its plain letter), Enter
// or a click picks a line, Escape leaves. Arrows in the frame say that more
// lines are above or below. An idle pupil's list picks its idle choice, as a
// menu does. Drawn in the menu colours as they stand.
#pragma once

#include <string>
#include <vector>

#include "toolkit/ui.h"

namespace kamix {

struct ListChoice {
    bool chosen = false;  // false: Escape
    size_t index = 0;     // the line picked, from 0
};

struct ScrollingListRequest {
    int left = 1, top = 1;
    int rows = 10;  // the lines shown at once (fewer when the list is shorter)
    ScreenSlot slot =
        ScreenSlot::kFirstMenu;  // the ScreenStore slot that keeps the screen under it
    std::string title{};
    std::vector<std::string> lines{};  // code page 437; at least one
    size_t idleChoice = 0;
    ListChoice Show(Ui& ui) const;
};

}  // namespace kamix
