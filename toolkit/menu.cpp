#include "toolkit/menu.h"

#include <algorithm>
#include <span>

#include "toolkit/keys.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace kamix {
namespace {

struct MarkLook {
    char mark;
    std::string_view prefix;
    int fgSlot, bgSlot;
};

// The looks of the marks a line can carry; "I" and "F" are the highlight of
// ordinary and ticked lines.
constexpr MarkLook kLooks[] = {
    {' ', "  ", 5, 4}, {'V', "\xFB ", 5, 4}, {'I', "  ", 7, 6},
    {'F', "\xFB ", 7, 6}, {'T', "  ", 9, 8},
};

// Separator junctions by frame style: single and double separator.
struct Junctions {
    char singleLeft, singleRight, doubleLeft, doubleRight;
};
Junctions JunctionsFor(int style) {
    switch (style) {
        case 0: return {' ', ' ', ' ', ' '};
        case 2:
        case 3: return {'\xC7', '\xB6', '\xCC', '\xB9'};
        default: return {'\xC3', '\xB4', '\xC6', '\xB5'};
    }
}

constexpr std::string_view kAltLetters = "QWERTYUIOP    ASDFGHJKL     ZXCVBNM";

int MenuWidth(Globals& g, int n) {
    return LongestLine(std::span<const std::string>(g.LineList.data(), static_cast<size_t>(n) + 1));
}

char MarkOf(const std::string& line) { return line.empty() ? '\0' : line[0]; }
bool Selectable(char mark) { return mark != '-' && mark != '=' && mark != 'T'; }

// The selection loop's state.
class MenuSelection {
public:
    explicit MenuSelection(Globals& g)
        : g_(g),
          x_(g.ToolArgs[1]),
          y_(g.ToolArgs[2] + (g.LineList[0].empty() ? 0 : 2)),
          n_(g.ToolArgs[3]),
          style_(g.ToolArgs[4]),
          w_(MenuWidth(g, n_)) {
        int s = g.ToolArgs[8];
        if (s == 0 || s > n_) s = 1;
        current_ = previous_ = s;
    }

    void Run() {
        if (g_.MouseOn != 0) {
            MouseMoveTo(g_, CellPixel(x_), CellPixel(y_ + current_));
            MouseShow(g_);
        }
        while (!ended_) {
            Redraw();
            HandleKey(Wait());
        }
        if (g_.MouseOn != 0) MouseHide(g_);
        g_.ToolArgs[7] = static_cast<int16_t>(current_);
        IdleSwitchOff(g_);
    }

private:
    void End(int ending, int functionKey = 0) {
        ended_ = true;
        g_.ToolArgs[6] = static_cast<int16_t>(ending);
        if (ending <= kMenuFunctionKey) g_.ToolArgs[9] = static_cast<int16_t>(functionKey);
    }

    void Redraw() {
        start_ = g_.platform.Clock();
        DrawPrevious();
        Highlight();
        keyFlag_ = false;
        previous_ = current_;
        IdleSwitchOn(g_);
    }

    void DrawLine(int i, std::string_view mark) {
        const std::string& line = g_.LineList[static_cast<size_t>(i)];
        DrawMenuLine(g_, x_, y_ + i, w_, mark, line.empty() ? "" : std::string_view(line).substr(1),
                     style_);
    }

    void DrawPrevious() {
        if (keyFlag_ && g_.MouseOn != 0) MouseHide(g_);
        const std::string& line = g_.LineList[static_cast<size_t>(previous_)];
        DrawLine(previous_, line.empty() ? std::string_view() : std::string_view(line).substr(0, 1));
    }

    void Step(int delta) { current_ = (current_ - 1 + delta + n_) % n_ + 1; }

    // Moves off separators and title lines in the current direction, then
    // draws the current line highlighted.
    void Highlight() {
        char mark = MarkOf(g_.LineList[static_cast<size_t>(current_)]);
        for (int guard = 0; !Selectable(mark) && guard < n_; ++guard) {
            Step(direction_);
            mark = MarkOf(g_.LineList[static_cast<size_t>(current_)]);
        }
        if (keyFlag_ && g_.MouseOn != 0) {
            MouseMoveTo(g_, CellPixel(x_), CellPixel(y_ + current_));
            MouseShow(g_);
        }
        DrawLine(current_, mark == 'V' ? "F" : "I");
    }

    // A key; or "\r" for the idle choice or a click.
    std::string Wait() {
        for (;;) {
            std::string key = ReadKey(g_);
            if (!key.empty()) {
                IdleActivity(g_);
                keyFlag_ = true;
                return key;
            }
            if (g_.IdleFlag != 0 && ElapsedWhole(g_, start_) >= g_.IdleDelay2) {
                current_ = g_.IdleChoice;
                keyFlag_ = true;
                DrawPrevious();
                Highlight();
                IdleSwitchOff(g_);
                Pause(g_, 0.5);
                return "\r";
            }
            if (g_.MouseOn != 0 && Hover()) {
                IdleActivity(g_);
                return "\r";
            }
            Sleep(g_);
        }
    }

    // Follows the pointer over the lines; true on a click (anywhere).
    bool Hover() {
        MouseReadPosition(g_);
        const int col = PixelColumn(g_.MouseState[2]), row = PixelRow(g_.MouseState[3]);
        if (row >= 1 && row <= kRows && col >= 1 && col <= kCols) {
            const char cell = g_.ClickMap[static_cast<size_t>((row - 1) * kCols + col - 1)];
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
        MouseReadRelease(g_, 0);
        return g_.MouseState[2] == 1;
    }

    void LookUpHotKey(char c) {
        const std::string& hot = g_.LineList[static_cast<size_t>(n_) + 1];
        const size_t at = hot.find(c);
        if (at != std::string::npos) current_ = static_cast<int>(at) + 1;
    }

    void HandleKey(const std::string& key) {
        if (key.size() == 2 && key[0] == '\0') {
            HandleScan(static_cast<uint8_t>(key[1]));
            return;
        }
        const auto code = static_cast<uint8_t>(key.back());
        if (code == 13) {
            IdleSwitchOff(g_);
            End(kMenuEnter);
        } else if (code == 27) {
            End(kMenuEscape);
        } else if (code == 9 || code == 32) {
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
            case scan::kDown: Step(+1); direction_ = +1; break;
            case scan::kUp:
            case scan::kShiftTab: Step(-1); direction_ = -1; break;
            case scan::kHome:
            case scan::kPageUp: current_ = 1; direction_ = +1; break;
            case scan::kEnd:
            case scan::kPageDown: current_ = n_; direction_ = -1; break;
            case scan::kRight: End(kMenuRight); break;
            case scan::kLeft: End(kMenuLeft); break;
            default:
                for (const auto& f : kFunctionKeys) {
                    if (scan >= f.first && scan < f.first + 10) End(f.ending, scan - f.first + 1);
                }
                break;
        }
        if (!ended_ && scan > 15 && scan < 51) {
            LookUpHotKey(kAltLetters[static_cast<size_t>(scan - 16)]);
        }
    }

    Globals& g_;
    const int x_, y_, n_, style_, w_;
    int current_ = 1, previous_ = 1, direction_ = +1;
    double start_ = 0;
    bool keyFlag_ = false;
    bool ended_ = false;
};

}  // namespace

void DrawMenuLine(Globals& g, int x, int row, int w, std::string_view mark, std::string_view text,
                  int style) {
    const auto& ct = g.ColourTable;
    const char m = mark.empty() ? '\0' : mark[0];
    if (m == '-' || m == '=') {
        const Junctions j = JunctionsFor(style);
        std::string line(1, m == '-' ? j.singleLeft : j.doubleLeft);
        line.append(static_cast<size_t>(w + 4), m == '-' ? '\xC4' : '\xCD');
        line += m == '-' ? j.singleRight : j.doubleRight;
        WriteAt(g, row, x, line, ct[3], ct[2]);
        return;
    }
    const auto look = std::find_if(std::begin(kLooks), std::end(kLooks),
                                   [m](const MarkLook& l) { return l.mark == m; });
    if (look == std::end(kLooks) || mark.size() != 1) {
        Beep(g);
        return;
    }
    const int fg = ct[look->fgSlot], bg = ct[look->bgSlot];
    std::string padded(text);
    if (padded.size() < static_cast<size_t>(w + 2)) padded.resize(static_cast<size_t>(w + 2), ' ');
    std::string& hotKey = g.LineList[static_cast<size_t>(g.ToolArgs[3]) + 2];
    WriteAt(g, row, x + 1, look->prefix, fg, bg);
    const size_t hash = padded.find('#');
    if (hash == std::string::npos || hash + 1 >= padded.size()) {
        WriteAt(g, row, x + 3, padded, fg, bg);
        hotKey = " ";
        return;
    }
    const int col = x + 3 + static_cast<int>(hash);
    WriteAt(g, row, x + 3, padded.substr(0, hash), fg, bg);
    WriteAt(g, row, col, padded.substr(hash + 1, 1), ct[9], ct[8]);
    WriteAt(g, row, col + 1, padded.substr(hash + 2) + " ", fg, bg);
    hotKey = padded.substr(hash + 1, 1);
}

void DrawMenu(Globals& g) {
    g.ClickMap.assign(kCells, ' ');
    const auto& ct = g.ColourTable;
    int x = g.ToolArgs[1], y = g.ToolArgs[2];
    const int n = g.ToolArgs[3], style = g.ToolArgs[4];
    const int w = MenuWidth(g, n);
    if (x + w + 6 > 79) {
        x = 79 - (w + 6);
        g.ToolArgs[1] = static_cast<int16_t>(x);
    }
    const std::string title = g.LineList[0];
    const int h = title.empty() ? n + 2 : n + 4;
    if (h + y > 25) {
        y = 24 - h;
        g.ToolArgs[2] = static_cast<int16_t>(y);
    }
    SaveScreen(g, g.ToolArgs[5]);
    FillBox(g, x + 1, y + 1, w + 6, h, ' ', 0, 0);  // the shadow
    if (style != 0) DrawFrame(g, x, y, w + 6, h, style, ct[2], ct[3]);
    std::string& hotKey = g.LineList[static_cast<size_t>(n) + 2];
    if (!title.empty()) {
        const int p = (w + 4 - static_cast<int>(title.size())) / 2;
        std::string row = std::string(static_cast<size_t>(std::max(p, 0)), ' ') + title +
                          std::string(static_cast<size_t>(std::max(p + 1, 0)), ' ');
        row.resize(static_cast<size_t>(w + 4));
        WriteAt(g, y + 1, x + 1, row, ct[5], ct[2] != 0 ? ct[2] : ct[3]);
        DrawMenuLine(g, x, y + 2, w, "=", "", style);
        y += 2;
    }
    std::string hotKeys;
    for (int i = 1; i <= n; ++i) {
        const std::string line = g.LineList[static_cast<size_t>(i)];
        const char mark = MarkOf(line);
        if (mark != '-' && mark != '=') {
            for (int c = x + 1; c <= x + w + 4 && c <= kCols; ++c) {
                if (y + i >= 1 && y + i <= kRows && c >= 1) {
                    g.ClickMap[static_cast<size_t>((y + i - 1) * kCols + c - 1)] =
                        static_cast<char>('0' + i);
                }
            }
        }
        DrawMenuLine(g, x, y + i, w, std::string_view(line).substr(0, line.empty() ? 0 : 1),
                     line.empty() ? "" : std::string_view(line).substr(1), style);
        hotKeys += hotKey;
    }
    g.LineList[static_cast<size_t>(n) + 1] = AsciiUpper(hotKeys);
}

void ChooseMenuLine(Globals& g) { MenuSelection(g).Run(); }

void ShowMenu(Globals& g) {
    int n = 1;
    while (n < 18 && !g.LineList[static_cast<size_t>(n) + 1].empty()) ++n;
    g.ToolArgs[3] = static_cast<int16_t>(n);
    DrawMenu(g);
    if (g.ToolArgs[8] != 0) ChooseMenuLine(g);
}

namespace {
MenuChoice ReadChoice(const Globals& g) {
    return {g.ToolArgs[6], g.ToolArgs[7], g.ToolArgs[9]};
}
}  // namespace

MenuChoice MenuRequest::Show(Globals& g) const {
    for (size_t i = 0; i < colourSlots.size(); ++i) {
        g.ColourTable[2 + i] = g.ColourTable[static_cast<size_t>(colourSlots[i])];
    }
    g.LineList[0] = title;
    size_t i = 1;
    for (; i <= lines.size() && i < g.LineList.size() - 2; ++i) g.LineList[i] = lines[i - 1];
    g.LineList[i] = "";
    g.ToolArgs[1] = static_cast<int16_t>(left);
    g.ToolArgs[2] = static_cast<int16_t>(top);
    g.ToolArgs[4] = static_cast<int16_t>(frame);
    g.ToolArgs[5] = static_cast<int16_t>(slot);
    g.ToolArgs[8] = static_cast<int16_t>(highlight);
    g.IdleChoice = static_cast<int16_t>(idleChoice);
    ShowMenu(g);
    return ReadChoice(g);
}

MenuChoice ChooseAgain(Globals& g, int idleChoice) {
    g.ToolArgs[8] = g.ToolArgs[7];
    g.IdleChoice = static_cast<int16_t>(idleChoice);
    ChooseMenuLine(g);
    return ReadChoice(g);
}

}  // namespace kamix
