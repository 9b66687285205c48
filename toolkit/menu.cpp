#include "toolkit/menu.h"

#include <algorithm>
#include <span>

#include "platform/text.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/wait.h"

namespace kamix {
namespace {

struct MarkLook {
    char mark;
    std::string_view prefix;
    Slot fg, bg;
};

// The looks of the marks a line can carry; "I" and "F" are the highlight of
// ordinary and ticked lines.
constexpr MarkLook kLooks[] = {
    {' ', "  ", Slot::kMenuLineFg, Slot::kMenuLineBg},
    {'V', "\xFB ", Slot::kMenuLineFg, Slot::kMenuLineBg},
    {'I', "  ", Slot::kMenuHighlightFg, Slot::kMenuHighlightBg},
    {'F', "\xFB ", Slot::kMenuHighlightFg, Slot::kMenuHighlightBg},
    {'T', "  ", Slot::kMenuHotKeyFg, Slot::kMenuHotKeyBg},
};

// Separator junctions by frame style: single and double separator.
struct Junctions {
    char singleLeft, singleRight, doubleLeft, doubleRight;
};
Junctions JunctionsFor(int style) {
    switch (style) {
        case 0:
            return {' ', ' ', ' ', ' '};
        case 2:
        case 3:
            return {'\xC7', '\xB6', '\xCC', '\xB9'};
        default:
            return {'\xC3', '\xB4', '\xC6', '\xB5'};
    }
}

constexpr std::string_view kAltLetters = "QWERTYUIOP    ASDFGHJKL     ZXCVBNM";

int MenuWidth(Ui& ui, int n) {
    return LongestLine(
        std::span<const std::string>(ui.LineList.data(), static_cast<size_t>(n) + 1));
}

char MarkOf(const std::string& line) {
    return line.empty() ? '\0' : line[0];
}
bool Selectable(char mark) {
    return mark != '-' && mark != '=' && mark != 'T';
}

// The selection loop's state.
class MenuSelection {
public:
    explicit MenuSelection(Ui& ui)
        : ui_(ui),
          x_(ui.ToolArgs[1]),
          y_(ui.ToolArgs[2] + (ui.LineList[0].empty() ? 0 : 2)),
          n_(ui.ToolArgs[3]),
          style_(ui.ToolArgs[4]),
          w_(MenuWidth(ui, n_)) {
        current_ = previous_ = OnAMenuLine(ui.ToolArgs[8]);
    }

    void Run() {
        if (ui_.MouseOn != 0) {
            MouseMoveTo(ui_, CellPixel(x_), CellPixel(y_ + current_));
            MouseShow(ui_);
        }
        while (!ended_) {
            Redraw();
            HandleKey(Wait());
        }
        if (ui_.MouseOn != 0) MouseHide(ui_);
        ui_.ToolArgs[7] = static_cast<int16_t>(current_);
        IdleSwitchOff(ui_);
    }

private:
    void End(int ending, int functionKey = 0) {
        ended_ = true;
        ui_.ToolArgs[6] = static_cast<int16_t>(ending);
        if (ending <= kMenuFunctionKey) ui_.ToolArgs[9] = static_cast<int16_t>(functionKey);
    }

    void Redraw() {
        start_ = ui_.platform.Clock();
        DrawPrevious();
        Highlight();
        keyFlag_ = false;
        previous_ = current_;
        IdleSwitchOn(ui_);
    }

    void DrawLine(int i, std::string_view mark) {
        const std::string& line = ui_.LineList[static_cast<size_t>(i)];
        DrawMenuLine(ui_, x_, y_ + i, w_, mark,
                     line.empty() ? "" : std::string_view(line).substr(1), style_);
    }

    void DrawPrevious() {
        if (keyFlag_ && ui_.MouseOn != 0) MouseHide(ui_);
        const std::string& line = ui_.LineList[static_cast<size_t>(previous_)];
        DrawLine(previous_,
                 line.empty() ? std::string_view() : std::string_view(line).substr(0, 1));
    }

    // A line asked for by number; one that is not a line of the menu (0,
    // below, or past the last) gives the first.
    int OnAMenuLine(int line) const { return line >= 1 && line <= n_ ? line : 1; }

    void Step(int delta) { current_ = (current_ - 1 + delta + n_) % n_ + 1; }

    // Moves off separators and title lines in the current direction, then
    // draws the current line highlighted.
    void Highlight() {
        char mark = MarkOf(ui_.LineList[static_cast<size_t>(current_)]);
        for (int guard = 0; !Selectable(mark) && guard < n_; ++guard) {
            Step(direction_);
            mark = MarkOf(ui_.LineList[static_cast<size_t>(current_)]);
        }
        if (keyFlag_ && ui_.MouseOn != 0) {
            MouseMoveTo(ui_, CellPixel(x_), CellPixel(y_ + current_));
            MouseShow(ui_);
        }
        DrawLine(current_, mark == 'V' ? "F" : "I");
    }

    // A key; or Enter for the idle choice or a click.
    Key Wait() {
        const InputWait wait{.idle = {IdleRule::kAtLeast, start_, ui_.IdleDelay2},
                             .mouse = [&] { return Hover(); }};
        const WaitResult read = WaitForInput(ui_, wait);
        switch (read.ending) {
            case WaitResult::kKey:
                keyFlag_ = true;
                return read.key;
            case WaitResult::kIdle:
                current_ = OnAMenuLine(ui_.IdleChoice);
                keyFlag_ = true;
                DrawPrevious();
                Highlight();
                Pause(ui_, 0.5);
                return Key::Char(key::kEnter);
            default:
                return Key::Char(key::kEnter);
        }
    }

    // Follows the pointer over the lines; true on a click (anywhere).
    bool Hover() {
        MouseReadPosition(ui_);
        const int col = PixelColumn(ui_.MouseState[2]), row = PixelRow(ui_.MouseState[3]);
        if (row >= 1 && row <= kRows && col >= 1 && col <= kCols) {
            const char cell = ui_.ClickMap[static_cast<size_t>((row - 1) * kCols + col - 1)];
            if (cell != ' ') {
                const int k = cell - '0';
                if (k == previous_) {
                    Highlight();
                } else {
                    current_ = k;
                    DrawPrevious();
                    Highlight();
                    previous_ = current_;
                }
            }
        }
        MouseReadRelease(ui_, 0);
        return ui_.MouseState[2] == 1;
    }

    void LookUpHotKey(char c) {
        const std::string& hot = ui_.LineList[static_cast<size_t>(n_) + 1];
        const size_t at = hot.find(c);
        if (at != std::string::npos) current_ = static_cast<int>(at) + 1;
    }

    void HandleKey(Key key) {
        if (key.IsScan()) {
            HandleScan(key.Code());
            return;
        }
        const uint8_t code = key.Code();
        if (code == key::kEnter) {
            IdleSwitchOff(ui_);
            End(kMenuEnter);
        } else if (code == key::kEscape) {
            End(kMenuEscape);
        } else if (code == key::kTab || code == key::kSpace) {
            HandleScan(scan::kDown);
        } else if (code >= 36 && code <= 122) {
            LookUpHotKey(AsciiUpper(static_cast<char>(code)));
        }
    }

    void HandleScan(int scan) {
        struct FunctionKeys {
            int first, ending;
        };
        static constexpr FunctionKeys kFunctionKeys[] = {
            {scan::kF1, kMenuFunctionKey},
            {scan::kShiftF1, kMenuShiftFunctionKey},
            {scan::kCtrlF1, kMenuCtrlFunctionKey},
            {scan::kAltF1, kMenuAltFunctionKey},
        };
        switch (scan) {
            case scan::kDown:
                Step(+1);
                direction_ = +1;
                break;
            case scan::kUp:
            case scan::kShiftTab:
                Step(-1);
                direction_ = -1;
                break;
            case scan::kHome:
            case scan::kPageUp:
                current_ = 1;
                direction_ = +1;
                break;
            case scan::kEnd:
            case scan::kPageDown:
                current_ = n_;
                direction_ = -1;
                break;
            case scan::kRight:
                End(kMenuRight);
                break;
            case scan::kLeft:
                End(kMenuLeft);
                break;
            default:
                for (const auto& f : kFunctionKeys) {
                    if (scan >= f.first && scan < f.first + 10) End(f.ending, scan - f.first + 1);
                }
                break;
        }
        if (!ended_ && scan >= scan::kAltQ && scan <= scan::kAltM) {
            LookUpHotKey(kAltLetters[static_cast<size_t>(scan - scan::kAltQ)]);
        }
    }

    Ui& ui_;
    const int x_, y_, n_, style_, w_;
    int current_ = 1, previous_ = 1, direction_ = +1;
    double start_ = 0;
    bool keyFlag_ = false;
    bool ended_ = false;
};

}  // namespace

void DrawMenuLine(Ui& ui, int x, int row, int w, std::string_view mark, std::string_view text,
                  int style) {
    const auto& ct = ui.ColourTable;
    const char m = mark.empty() ? '\0' : mark[0];
    if (m == '-' || m == '=') {
        const Junctions j = JunctionsFor(style);
        std::string line(1, m == '-' ? j.singleLeft : j.doubleLeft);
        line.append(static_cast<size_t>(w + 4), m == '-' ? '\xC4' : '\xCD');
        line += m == '-' ? j.singleRight : j.doubleRight;
        WriteAt(ui, row, x, line, ct[Slot::kMenuFrameFg], ct[Slot::kMenuFrameBg]);
        return;
    }
    const auto look = std::find_if(std::begin(kLooks), std::end(kLooks),
                                   [m](const MarkLook& l) { return l.mark == m; });
    if (look == std::end(kLooks) || mark.size() != 1) {
        Beep(ui);
        return;
    }
    const Colour fg = ct[look->fg], bg = ct[look->bg];
    std::string padded(text);
    if (padded.size() < static_cast<size_t>(w + 2)) padded.resize(static_cast<size_t>(w + 2), ' ');
    std::string& hotKey = ui.LineList[static_cast<size_t>(ui.ToolArgs[3]) + 2];
    WriteAt(ui, row, x + 1, look->prefix, fg, bg);
    const size_t hash = padded.find('#');
    if (hash == std::string::npos || hash + 1 >= padded.size()) {
        WriteAt(ui, row, x + 3, padded, fg, bg);
        hotKey = " ";
        return;
    }
    const int col = x + 3 + static_cast<int>(hash);
    WriteAt(ui, row, x + 3, padded.substr(0, hash), fg, bg);
    WriteAt(ui, row, col, padded.substr(hash + 1, 1), ct[Slot::kMenuHotKeyFg],
            ct[Slot::kMenuHotKeyBg]);
    WriteAt(ui, row, col + 1, padded.substr(hash + 2) + " ", fg, bg);
    hotKey = padded.substr(hash + 1, 1);
}

void DrawMenu(Ui& ui) {
    ui.ClickMap.assign(kCells, ' ');
    const auto& ct = ui.ColourTable;
    int x = ui.ToolArgs[1], y = ui.ToolArgs[2];
    const int n = ui.ToolArgs[3], style = ui.ToolArgs[4];
    const int w = MenuWidth(ui, n);
    if (x + w + 6 > 79) {
        x = 79 - (w + 6);
        ui.ToolArgs[1] = static_cast<int16_t>(x);
    }
    const std::string title = ui.LineList[0];
    const int h = title.empty() ? n + 2 : n + 4;
    if (h + y > 25) {
        y = 24 - h;
        ui.ToolArgs[2] = static_cast<int16_t>(y);
    }
    SaveScreen(ui, ui.ToolArgs[5]);
    FillBox(ui, x + 1, y + 1, w + 6, h, ' ', Colour::kBlack, Colour::kBlack);  // the shadow
    if (style != 0) {
        DrawFrame(ui, x, y, w + 6, h, style, ct[Slot::kMenuFrameBg], ct[Slot::kMenuFrameFg]);
    }
    std::string& hotKey = ui.LineList[static_cast<size_t>(n) + 2];
    if (!title.empty()) {
        const int p = (w + 4 - static_cast<int>(title.size())) / 2;
        std::string row = std::string(static_cast<size_t>(std::max(p, 0)), ' ') + title +
                          std::string(static_cast<size_t>(std::max(p + 1, 0)), ' ');
        row.resize(static_cast<size_t>(w + 4));
        const Colour titleBg = ct[Slot::kMenuFrameBg] != Colour::kBlack ? ct[Slot::kMenuFrameBg]
                                                                        : ct[Slot::kMenuFrameFg];
        WriteAt(ui, y + 1, x + 1, row, ct[Slot::kMenuLineFg], titleBg);
        DrawMenuLine(ui, x, y + 2, w, "=", "", style);
        y += 2;
    }
    std::string hotKeys;
    for (int i = 1; i <= n; ++i) {
        const std::string line = ui.LineList[static_cast<size_t>(i)];
        const char mark = MarkOf(line);
        if (mark != '-' && mark != '=') {
            for (int c = x + 1; c <= x + w + 4 && c <= kCols; ++c) {
                if (y + i >= 1 && y + i <= kRows && c >= 1) {
                    ui.ClickMap[static_cast<size_t>((y + i - 1) * kCols + c - 1)] =
                        static_cast<char>('0' + i);
                }
            }
        }
        DrawMenuLine(ui, x, y + i, w, std::string_view(line).substr(0, line.empty() ? 0 : 1),
                     line.empty() ? "" : std::string_view(line).substr(1), style);
        hotKeys += hotKey;
    }
    ui.LineList[static_cast<size_t>(n) + 1] = AsciiUpper(hotKeys);
}

void ChooseMenuLine(Ui& ui) {
    MenuSelection(ui).Run();
}

void ShowMenu(Ui& ui) {
    int n = 1;
    while (n < 18 && !ui.LineList[static_cast<size_t>(n) + 1].empty()) ++n;
    ui.ToolArgs[3] = static_cast<int16_t>(n);
    DrawMenu(ui);
    if (ui.ToolArgs[8] != 0) ChooseMenuLine(ui);
}

namespace {
MenuChoice ReadChoice(const Ui& ui) {
    return {ui.ToolArgs[6], ui.ToolArgs[7], ui.ToolArgs[9]};
}
}  // namespace

MenuChoice MenuRequest::Show(Ui& ui) const {
    if (colourSlots) {
        for (size_t i = 0; i < kMenuColourParameters.size(); ++i) {
            ui.ColourTable[kMenuColourParameters[i]] = ui.ColourTable[(*colourSlots)[i]];
        }
    }
    ui.LineList[0] = title;
    size_t i = 1;
    for (; i <= lines.size() && i < ui.LineList.size() - 2; ++i) ui.LineList[i] = lines[i - 1];
    ui.LineList[i] = "";
    SetToolArgs(ui, {{1, left}, {2, top}, {4, frame}, {5, slot}, {8, highlight}});
    ui.IdleChoice = static_cast<int16_t>(idleChoice);
    ShowMenu(ui);
    return ReadChoice(ui);
}

MenuChoice ChooseAgain(Ui& ui, int idleChoice) {
    ui.ToolArgs[8] = ui.ToolArgs[7];
    ui.IdleChoice = static_cast<int16_t>(idleChoice);
    ChooseMenuLine(ui);
    return ReadChoice(ui);
}

MenuChoice Settle(Ui& ui, MenuChoice choice, int idleChoice, MenuLeft left) {
    auto leaves = [&] {
        return choice.ending == kMenuEscape ||
               (left == MenuLeft::kLeaves && choice.ending == kMenuLeft);
    };
    while (!choice.chosen() && !leaves()) choice = ChooseAgain(ui, idleChoice);
    return choice;
}

}  // namespace kamix
