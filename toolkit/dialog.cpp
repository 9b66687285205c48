/*
 * Lays out, draws and runs modal boxes on the 80 x 25 text screen. A dialog goes from
 * LayOutDialog(), which only computes positions, to the drawing in Show(), and then to
 * DialogSelection, which waits until a key, a click or idleness settles the button. ui.ClickMap
 * links drawing and mouse: the cells of each button hold its digit, and a click is looked up
 * there. The screen must be saved before the first frame is drawn, since the restore brings back
 * exactly that state. Text panels share the drawing calls but leave the restore to their caller.
 */
#include "toolkit/dialog.h"

#include <algorithm>

#include "platform/text.h"
#include "toolkit/endings.h"
#include "toolkit/keys.h"
#include "toolkit/markup.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/wait.h"

namespace kamix {
namespace {

// Floor division, for the layout's halves of odd widths.
int FloorDiv(int a, int b) {
    // Plain division would round towards zero, so negatives are handled apart: FloorDiv(-3, 2) is
    // -2, where -3 / 2 is -1. b must be positive.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Searches from the end, so a gap still counts: {"A", "", "C"} gives 3 and the empty line keeps
// its place.
int CountFromLast(const std::array<std::string, 3>& lines) {
    for (int i = 3; i >= 1; --i) {
        if (!lines[i - 1].empty()) return i;
    }
    return 0;
}

// Counts bytes, one byte being one screen cell.
int Longest(const std::array<std::string, 3>& lines) {
    size_t n = 0;
    for (const auto& line : lines) n = std::max(n, line.size());
    return static_cast<int>(n);
}

}  // namespace

DialogLayout LayOutDialog(const std::array<std::string, 3>& messages,
                          const std::array<std::string, 3>& labels, int defaultButton,
                          ButtonHeight height, DialogWidening widening, int top, int left) {
    DialogLayout d;
    const int heightCode = static_cast<int>(height), widthCode = static_cast<int>(widening);
    // Codes 0, 1, 2 give 3, 5, 7 rows. The height is thus odd and the label has a true middle row.
    d.buttonHeight = (heightCode >= 0 && heightCode <= 2) ? 2 * heightCode + 3 : 3;
    d.extraWidth = (widthCode >= 0 && widthCode <= 5) ? 4 * widthCode + 6 : 6;
    d.messages = CountFromLast(messages);
    d.buttons = CountFromLast(labels);
    // Above the buttons it is the last; 0 or below, the first.
    d.defaultButton = std::clamp(defaultButton, 1, std::max(d.buttons, 1));
    d.messageWidth = Longest(messages);
    d.labelWidth = Longest(labels);
    d.buttonWidth = d.labelWidth + 4;
    // The buttons with a gap before, between and after them. The gap grows until this row is as
    // wide as the longest message: two buttons of 7 under a message of 40 start at 20 and stop at
    // gap 9, 41 columns. Without buttons the row is one gap, so the box still fits its messages.
    auto row = [&] { return d.buttonWidth * d.buttons + (d.buttons + 1) * d.gap; };
    while (row() < d.messageWidth) ++d.gap;
    d.width = d.extraWidth + row();
    // Each message takes its own row and a blank one. Two messages over three-row buttons need 4 +
    // 3 + 4 = 11 rows.
    d.height = 2 * d.messages + 3 + (d.buttons > 0 ? d.buttonHeight + 1 : 0);
    // Columns count from 1, hence the + 1: a box 47 wide starts at column 17, with 16 free columns
    // before it and 17 after.
    d.left = left != 0 ? left : FloorDiv(80 - d.width, 2) + 1;
    d.top = top != 0 ? top : FloorDiv(25 - d.height, 2);
    const int innerLeft = d.left + 1, innerWidth = d.width - 2;
    d.buttonTop = d.top + 1 + 2 * d.messages + 1;
    switch (d.buttons) {
        case 1:
            // Centres the label, then steps back the 2 columns that the button adds on each side
            // of its longest label.
            d.buttonLeft[0] = innerLeft + FloorDiv(innerWidth - d.labelWidth, 2) - 2;
            break;
        case 2:
        case 3: {
            // Shares the free columns out again, now including extraWidth. Inside 45 columns two
            // buttons of 7 leave 31, so q is 10 and the odd column stays at the right.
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

namespace {

struct ButtonLook {
    int frameStyle;
    Slot frameBg, frameFg, bg, fg;  // the label is fg on bg
};
constexpr ButtonLook kButton{kSingleFrame, Slot::kButtonFrameBg, Slot::kButtonFrameFg,
                             Slot::kButtonBg, Slot::kButtonFg};
constexpr ButtonLook kChosenButton{kDoubleFrame, Slot::kChosenButtonFrameBg,
                                   Slot::kChosenButtonFrameFg, Slot::kChosenButtonBg,
                                   Slot::kChosenButtonFg};

// A button in its ordinary or selected look.
void DrawButton(Ui& ui, const DialogLayout& d, int i, const std::string& label, bool selected) {
    const auto& ct = ui.ColourTable;
    const ButtonLook& look = selected ? kChosenButton : kButton;
    const int left = d.buttonLeft[i - 1], top = d.buttonTop;
    DrawFrame(ui, left, top, d.buttonWidth, d.buttonHeight, look.frameStyle, ct[look.frameBg],
              ct[look.frameFg]);
    FillBox(ui, left + 1, top + 1, d.buttonWidth - 2, d.buttonHeight - 2, ' ', ct[look.bg],
            ct[look.fg]);
    // labelWidth + 4 is the button's width, so a shorter label is centred in it: with a longest
    // label of 7, "Oui" starts (11 - 3) / 2 = 4 columns in.
    WriteAt(ui, top + (d.buttonHeight - 1) / 2,
            left + (d.labelWidth + 4 - static_cast<int>(label.size())) / 2, label, ct[look.fg],
            ct[look.bg]);
}

void MarkButtons(Ui& ui, const DialogLayout& d) {
    for (int i = 1; i <= d.buttons; ++i) {
        for (int r = d.buttonTop; r < d.buttonTop + d.buttonHeight; ++r) {
            for (int c = d.buttonLeft[i - 1]; c < d.buttonLeft[i - 1] + d.buttonWidth; ++c) {
                // A caller's own top or left can put a button partly off the screen; those cells
                // have no place in the map.
                if (r >= 1 && r <= kRows && c >= 1 && c <= kCols) {
                    ui.ClickMap[static_cast<size_t>((r - 1) * kCols + c - 1)] =
                        static_cast<char>('0' + i);
                }
            }
        }
    }
}

// The button under the last release of the left button, or 0.
int ClickedButton(Ui& ui) {
    // Reads the MouseState that Clicked() has just had refreshed. The range check must precede the
    // lookup.
    const int col = PixelColumn(ui.MouseState[3]), row = PixelRow(ui.MouseState[4]);
    if (row < 1 || row > kRows || col < 1 || col > kCols) return 0;
    const char cell = ui.ClickMap[static_cast<size_t>((row - 1) * kCols + col - 1)];
    return cell == ' ' ? 0 : cell - '0';
}

// Needs at least one button, for the clamp and the label lookups. It keeps references to the
// layout and the labels, so both must outlive Run().
class DialogSelection {
public:
    DialogSelection(Ui& ui, const DialogLayout& d, const std::array<std::string, 3>& labels,
                    int idleChoice)
        : ui_(ui), d_(d), labels_(labels), idleChoice_(idleChoice), current_(d.defaultButton) {}

    int Run() {
        for (;;) {
            // Noted before the wait, because a click or idleness redraws from inside WaitForKey()
            // and must unmark the right button.
            previous_ = current_;
            // The clock is read again on each turn, so any key, even an ignored one, restarts the
            // idle delay.
            const Key key = WaitForKey(ui_.platform.Clock());
            if (key.IsNone()) return current_;  // chosen by idle or by a click
            if (key.IsChar(key::kEnter)) return current_;
            const uint8_t code = key.Code();
            if (IsOneOf(code, kNextKeys)) {
                // Wraps round: after button 3 of 3 comes 1, and a single button stays chosen.
                current_ = current_ == d_.buttons ? 1 : current_ + 1;
            } else if (IsOneOf(code, kPreviousKeys)) {
                current_ = current_ == 1 ? d_.buttons : current_ - 1;
            } else {
                continue;  // any other key: wait again, nothing redrawn
            }
            Redraw();
        }
    }

private:
    // A key counts by its code alone, a character's byte or an extended
    // key's scan code, so one table holds both kinds: a letter whose code is
    // an extended key's moves as that key does.
    static constexpr std::array<uint8_t, 5> kNextKeys = {scan::kPageUp, scan::kPageDown,
                                                         scan::kRight, key::kTab, key::kSpace};
    static constexpr std::array<uint8_t, 4> kPreviousKeys = {scan::kHome, scan::kEnd, scan::kLeft,
                                                             scan::kShiftTab};
    template <size_t N>
    static bool IsOneOf(uint8_t code, const std::array<uint8_t, N>& keys) {
        return std::find(keys.begin(), keys.end(), code) != keys.end();
    }

    void Redraw() {
        // The order matters when both are the same button: the chosen look is drawn last and
        // remains.
        DrawButton(ui_, d_, previous_, labels_[previous_ - 1], false);
        DrawButton(ui_, d_, current_, labels_[current_ - 1], true);
    }

    // A key; or no key once the idle choice or a click has chosen current_.
    Key WaitForKey(double start) {
        const InputWait wait{.idle = {IdleRule::kMoreThan, start, ui_.IdleDelay2},
                             .mouse = [&] { return Clicked(); }};
        const WaitResult read = WaitForInput(ui_, wait);
        if (read.ending == WaitResult::kIdle) {
            // An idleChoice of 0 picks button 1, and 3 in a box of two picks button 2.
            current_ = std::clamp(idleChoice_, 1, d_.buttons);
            Redraw();
            if (current_ != d_.defaultButton) Pause(ui_, 0.5);
        }
        return read.key;
    }

    // A click on a button chooses it.
    bool Clicked() {
        MouseReadRelease(ui_, 0);
        const int button = ui_.MouseState[2] == 1 ? ClickedButton(ui_) : 0;
        // A click beside the buttons changes nothing and does not end the wait.
        if (button == 0) return false;
        current_ = button;
        Redraw();
        return true;
    }

    Ui& ui_;
    const DialogLayout& d_;
    const std::array<std::string, 3>& labels_;
    const int idleChoice_;
    int current_;
    int previous_ = 1;
};

}  // namespace

int DialogRequest::Show(Ui& ui) const {
    // Blanks the marks of an earlier dialog, which would otherwise still answer clicks.
    ui.ClickMap.assign(kCells, ' ');
    DiscardKeys(ui);
    const DialogLayout d =
        LayOutDialog(messages, buttons, defaultButton, height, widening, top, left);
    // Tested before the screen is saved or drawn on; a width of 79 still passes, 80 does not.
    if (d.tooWide()) {
        ui.Screen().ConsoleWrite(NumberForm(d.width) + " " + "Largeur trop grande ...",
                                 Attribute(Colour::kLightGrey, Colour::kBlack));
        ui.Screen().ConsoleNewLine();
        WaitAnyKey(ui);
        throw ImmediateExit{};
    }
    const auto& ct = ui.ColourTable;
    SaveScreen(ui, slot);
    DrawFrame(ui, d.left, d.top, d.width, d.height, kDoubleFrame, ct[Slot::kDialogFrameBg],
              ct[Slot::kDialogFrameFg]);
    const int innerLeft = d.left + 1, innerTop = d.top + 1, innerWidth = d.width - 2;
    FillBox(ui, innerLeft, innerTop, innerWidth, d.height - 2, ' ', ct[Slot::kDialogBg],
            ct[Slot::kDialogFg]);
    for (int i = 0; i < d.messages; ++i) {
        const auto& m = messages[static_cast<size_t>(i)];
        WriteAt(ui, innerTop + 1 + 2 * i,
                innerLeft + FloorDiv(innerWidth - static_cast<int>(m.size()), 2), m,
                ct[Slot::kDialogFg], ct[Slot::kDialogBg]);
    }
    int result = 0;
    if (d.buttons == 0) {
        WaitAnyKey(ui);
    } else {
        for (int i = 1; i <= d.buttons; ++i) {
            DrawButton(ui, d, i, buttons[static_cast<size_t>(i - 1)], i == d.defaultButton);
        }
        if (ui.MouseOn != 0) {
            MarkButtons(ui, d);
            MouseMoveTo(ui, CellPixel(d.buttonLeft[d.defaultButton - 1] + d.buttonWidth / 2),
                        (d.buttonTop + d.buttonHeight / 2) * 8);
            MouseShow(ui);
        }
        result = DialogSelection(ui, d, buttons, idleChoice).Run();
    }
    if (ui.MouseOn != 0) MouseHide(ui);
    RestoreScreen(ui, slot);
    return result;
}

void TextPanelRequest::Show(Ui& ui) const {
    // Takes line numbers from 1. The static empty string gives missing lines something lasting to
    // refer to.
    auto line = [&](int i) -> const std::string& {
        static const std::string kNone;
        return static_cast<size_t>(i) <= lines.size() ? lines[static_cast<size_t>(i - 1)] : kNone;
    };
    int x = left, w = width;
    int longest = 0;
    for (int i = 1; i <= height - 2; ++i) {
        const std::string& text = line(i);
        // The mark-up characters take no column here: "@Oui@" counts as 3.
        longest =
            std::max(longest, static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
                         return c != '@' && c != '#' && c != '\\';
                     })));
    }
    if (w - 2 < longest) w = longest + 2;
    // A panel of 60 at column 30 moves to 20 and ends at column 79.
    if (x + w > 80) x = 80 - w;
    // Reached from a width of 80 on: the default panel gets x = 0 above and is put back to column
    // 1. A wider one is cut to 80.
    if (x < 1) {
        x = 1;
        w = 80;
    }
    const auto& ct = ui.ColourTable;
    SaveScreen(ui, slot);
    if (frame != 0)
        DrawFrame(ui, x, top, w, height, frame, ct[Slot::kDark], ct[Slot::kPanelFrameFg]);
    FillBox(ui, x + 1, top + 1, w - 2, height - 2, ' ', ct[Slot::kPanelBg], ct[Slot::kPanelFg]);
    for (int i = 1; i <= height - 2; ++i) {
        WriteMarkupLine(ui, x + 1, top + i, x + 1, w - 2, line(i), ct[Slot::kPanelBg],
                        ct[Slot::kPanelFg], ct[Slot::kPanelMarkBg], ct[Slot::kPanelMarkFg]);
    }
    if (wait == kWaitKey) {
        WaitKey(ui);
    } else if (wait != kNoWait) {
        WaitAnyKey(ui);
    }
}

}  // namespace kamix
