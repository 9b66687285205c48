#include "toolkit/dialog.h"

#include <algorithm>

#include "toolkit/keys.h"
#include "toolkit/markup.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/places.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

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

namespace kamix {
namespace {

// A button in its ordinary or selected look.
void DrawButton(Globals& g, const DialogLayout& d, int i, const std::string& label, bool selected) {
    const auto& ct = g.ColourTable;
    const int base = selected ? 24 : 20;  // frame, frame, inside, label
    const int left = d.buttonLeft[i - 1], top = d.buttonTop;
    DrawFrame(g, left, top, d.buttonWidth, d.buttonHeight, selected ? 2 : 1, ct[base],
              ct[base + 1]);
    FillBox(g, left + 1, top + 1, d.buttonWidth - 2, d.buttonHeight - 2, ' ', ct[base + 2],
            ct[base + 3]);
    WriteAt(g, top + (d.buttonHeight - 1) / 2,
            left + (d.labelWidth + 4 - static_cast<int>(label.size())) / 2, label, ct[base + 3],
            ct[base + 2]);
}

void MarkButtons(Globals& g, const DialogLayout& d) {
    for (int i = 1; i <= d.buttons; ++i) {
        for (int r = d.buttonTop; r < d.buttonTop + d.buttonHeight; ++r) {
            for (int c = d.buttonLeft[i - 1]; c < d.buttonLeft[i - 1] + d.buttonWidth; ++c) {
                if (r >= 1 && r <= kRows && c >= 1 && c <= kCols) {
                    g.ClickMap[static_cast<size_t>((r - 1) * kCols + c - 1)] =
                        static_cast<char>('0' + i);
                }
            }
        }
    }
}

// The button under the last release of the left button, or 0.
int ClickedButton(Globals& g) {
    const int col = PixelColumn(g.MouseState[3]), row = PixelRow(g.MouseState[4]);
    if (row < 1 || row > kRows || col < 1 || col > kCols) return 0;
    const char cell = g.ClickMap[static_cast<size_t>((row - 1) * kCols + col - 1)];
    return cell == ' ' ? 0 : cell - '0';
}

class DialogSelection {
public:
    DialogSelection(Globals& g, const DialogLayout& d, const std::array<std::string, 3>& labels)
        : g_(g), d_(d), labels_(labels), current_(d.defaultButton) {}

    int Run() {
        for (;;) {
            const double start = g_.platform.Clock();
            previous_ = current_;
            IdleSwitchOn(g_);
            const std::string key = WaitForKey(start);
            if (key.empty()) return current_;  // chosen by idle or by a click
            const auto code = static_cast<uint8_t>(key.back());
            if (code == 13) {
                IdleSwitchOff(g_);
                return current_;
            }
            if (code == 73 || code == 81 || code == 77 || code == 9 || code == 32) {
                current_ = current_ == d_.buttons ? 1 : current_ + 1;
            } else if (code == 71 || code == 79 || code == 75 || code == 15) {
                current_ = current_ == 1 ? d_.buttons : current_ - 1;
            } else {
                continue;  // any other key: wait again, nothing redrawn
            }
            Redraw();
        }
    }

private:
    void Redraw() {
        DrawButton(g_, d_, previous_, labels_[previous_ - 1], false);
        DrawButton(g_, d_, current_, labels_[current_ - 1], true);
    }

    // A key; or "" once the idle choice or a click has chosen current_.
    std::string WaitForKey(double start) {
        for (;;) {
            std::string key = ReadKey(g_);
            if (!key.empty()) {
                IdleActivity(g_);
                return key;
            }
            if (g_.IdleFlag != 0 && ElapsedWhole(g_, start) > g_.IdleDelay2) {
                current_ = std::clamp<int>(g_.IdleChoice, 1, d_.buttons);
                Redraw();
                if (current_ != d_.defaultButton) Pause(g_, 0.5);
                IdleSwitchOff(g_);
                return "";
            }
            if (g_.MouseOn != 0) {
                MouseReadRelease(g_, 0);
                const int button = g_.MouseState[2] == 1 ? ClickedButton(g_) : 0;
                if (button != 0) {
                    IdleActivity(g_);
                    current_ = button;
                    Redraw();
                    IdleSwitchOff(g_);
                    return "";
                }
            }
            Sleep(g_);
        }
    }

    Globals& g_;
    const DialogLayout& d_;
    const std::array<std::string, 3>& labels_;
    int current_;
    int previous_ = 1;
};

}  // namespace

void ShowDialog(Globals& g) {
    g.ClickMap.assign(kCells, ' ');
    DiscardKeys(g);
    const std::array<std::string, 3> messages{g.LineList[1], g.LineList[2], g.LineList[3]};
    const std::array<std::string, 3> labels{g.LineList[4], g.LineList[5], g.LineList[6]};
    const DialogLayout d = LayOutDialog(messages, labels, g.ToolArgs[1], g.ToolArgs[2],
                                        g.ToolArgs[3], g.ToolArgs[6], g.ToolArgs[7]);
    g.ToolArgs[2] = static_cast<int16_t>(d.buttonHeight);
    g.ToolArgs[3] = static_cast<int16_t>(d.extraWidth);
    if (d.tooWide()) {
        g.Screen().ConsoleWrite(NumberForm(d.width) + " " + "Largeur trop grande ...",
                                Attribute(7, 0));
        g.Screen().ConsoleNewLine();
        WaitAnyKey(g);
        throw ImmediateExit{};
    }
    const auto& ct = g.ColourTable;
    const int slot = g.ToolArgs[4];
    SaveScreen(g, slot);
    DrawFrame(g, d.left, d.top, d.width, d.height, 2, ct[16], ct[17]);
    const int innerLeft = d.left + 1, innerTop = d.top + 1, innerWidth = d.width - 2;
    FillBox(g, innerLeft, innerTop, innerWidth, d.height - 2, ' ', ct[18], ct[19]);
    for (int i = 0; i < d.messages; ++i) {
        const auto& m = messages[static_cast<size_t>(i)];
        WriteAt(g, innerTop + 1 + 2 * i,
                innerLeft + FloorDiv(innerWidth - static_cast<int>(m.size()), 2), m, ct[19],
                ct[18]);
    }
    int result = 0;
    if (d.buttons == 0) {
        WaitAnyKey(g);
    } else {
        for (int i = 1; i <= d.buttons; ++i) {
            DrawButton(g, d, i, labels[static_cast<size_t>(i - 1)], i == d.defaultButton);
        }
        if (g.MouseOn != 0) {
            MarkButtons(g, d);
            MouseMoveTo(g, CellPixel(d.buttonLeft[d.defaultButton - 1] + d.buttonWidth / 2),
                        (d.buttonTop + d.buttonHeight / 2) * 8);
            MouseShow(g);
        }
        result = DialogSelection(g, d, labels).Run();
    }
    if (g.MouseOn != 0) MouseHide(g);
    g.ToolArgs[1] = static_cast<int16_t>(result);
    RestoreScreen(g, slot);
}

int DialogRequest::Show(Globals& g) const {
    for (int i = 0; i < 3; ++i) {
        g.LineList[1 + i] = messages[static_cast<size_t>(i)];
        g.LineList[4 + i] = buttons[static_cast<size_t>(i)];
    }
    g.ToolArgs[1] = static_cast<int16_t>(defaultButton);
    g.ToolArgs[2] = static_cast<int16_t>(heightCode);
    g.ToolArgs[3] = static_cast<int16_t>(widthCode);
    g.ToolArgs[4] = static_cast<int16_t>(slot);
    g.ToolArgs[6] = static_cast<int16_t>(top);
    g.ToolArgs[7] = static_cast<int16_t>(left);
    g.IdleChoice = static_cast<int16_t>(idleChoice);
    ShowDialog(g);
    return g.ToolArgs[1];
}

void ShowTextPanel(Globals& g) {
    int x = g.ToolArgs[1], w = g.ToolArgs[3];
    const int y = g.ToolArgs[2], h = g.ToolArgs[4], style = g.ToolArgs[5];
    const int slot = g.ToolArgs[6], wait = g.ToolArgs[7];
    int longest = 0;
    for (int i = 1; i <= h - 2; ++i) {
        const auto& line = g.LineList[static_cast<size_t>(i)];
        longest = std::max(longest, static_cast<int>(std::count_if(line.begin(), line.end(), [](char c) {
                               return c != '@' && c != '#' && c != '\\';
                           })));
    }
    if (w - 2 < longest) w = longest + 2;
    if (x + w > 80) x = 80 - w;
    if (x < 1) {
        x = 1;
        w = 80;
    }
    const auto& ct = g.ColourTable;
    SaveScreen(g, slot);
    if (style != 0) DrawFrame(g, x, y, w, h, style, ct[28], ct[29]);
    FillBox(g, x + 1, y + 1, w - 2, h - 2, ' ', ct[30], ct[31]);
    for (int i = 1; i <= h - 2; ++i) {
        WriteMarkupLine(g, x + 1, y + i, x + 1, w - 2, g.LineList[static_cast<size_t>(i)], ct[30],
                        ct[31], ct[32], ct[33]);
    }
    if (wait == 0) return;
    if (wait == 2) {
        WaitKey(g);
    } else {
        WaitAnyKey(g);
    }
}

}  // namespace kamix
