// The mouse of the terminal backend, fed with the terminal's mouse reports.
// It keeps what the program asks of a mouse: the pointer cell, the buttons
// held, per button the releases since the last query and where the last one
// happened, whether the pointer shows and its look. The pointer
// is drawn into the bytes sent to the terminal, never into the screen's
// cells, which the program reads back.
//
// A terminal cannot move the real mouse. MoveTo() sets the position that the
// driver reports from then on (the menus move it onto the highlighted line
// and hover by it), but the pointer is drawn where the mouse really is: at
// the cell of the terminal's last report, and nowhere before the first one.
// So a move of the highlight by the keyboard sends nothing for the pointer.
#pragma once

#include <functional>

#include "platform/platform.h"
#include "platform/terminal/key_parser.h"

namespace kamix {

class TerminalMouse : public MouseDriver {
public:
    // `canReport`: the terminal sends mouse reports (its terminfo entry has
    // them). `startReports` switches them on; `pump` reads the reports that
    // are waiting, so that every query sees the latest.
    TerminalMouse(bool canReport, std::function<void()> startReports, std::function<void()> pump);

    // The reset reports a mouse only when the terminal can report one, and
    // only then switches its reports on.
    Status Reset() override;
    void Show() override { visible_ = true; }
    void Hide() override { visible_ = false; }
    Position ReadPosition() override;
    void MoveTo(int h, int v) override;
    Release ReadRelease(int button) override;
    void SetTextPointer(uint16_t screenMask, uint16_t pointerMask) override;

    // A report from the terminal; cells outside the 80 x 25 screen count as
    // its nearest edge cell.
    void Apply(const MouseReport& report);

    // The cells to send: `cells` with the pointer drawn in, when it shows.
    // The pointer cell becomes (cell AND screen mask) XOR pointer mask; an
    // attribute with bit 7 set blinks.
    void DrawPointer(ScreenCells& cells) const;

    bool ReportsOn() const { return reportsOn_; }

private:
    static constexpr int kButtons = 3;  // left, right, middle

    bool canReport_;
    bool reportsOn_ = false;
    std::function<void()> startReports_;
    std::function<void()> pump_;
    int h_ = 0, v_ = 0;   // the position the driver reports, in pixels
    int drawnCell_ = -1;  // the cell of the last report, 0-based; -1 none since the reset
    int held_ = 0;        // bit 0 left, 1 right, 2 middle
    int releases_[kButtons] = {};
    int releaseH_[kButtons] = {}, releaseV_[kButtons] = {};
    bool visible_ = false;
    uint16_t screenMask_ = 0x77FF, pointerMask_ = 0x7700;  // the driver's default
};

}  // namespace kamix
