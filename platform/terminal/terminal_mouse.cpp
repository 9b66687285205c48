/*
 * Keeps two pointer positions: the one returned to the program in pixels, and the cell where the
 * last report put the real mouse. Apply() sets both, MoveTo() changes only the first, and
 * DrawPointer() uses only the second. Queries run the pump before they read, so waiting reports
 * can still reach Apply().
 */
#include "platform/terminal/terminal_mouse.h"

#include <algorithm>

namespace kamix {
namespace {

constexpr int kCellPixels = 8;
constexpr int kMaxH = kCols * kCellPixels - 1, kMaxV = kRows * kCellPixels - 1;

}  // namespace

TerminalMouse::TerminalMouse(bool canReport, std::function<void()> startReports,
                             std::function<void()> pump)
    : canReport_(canReport), startReports_(std::move(startReports)), pump_(std::move(pump)) {}

MouseDriver::Status TerminalMouse::Reset() {
    if (!canReport_) return {false, 0};
    // The flag outlives later resets, so the reports are switched on once.
    if (!reportsOn_ && startReports_) startReports_();
    reportsOn_ = true;
    h_ = kCols / 2 * kCellPixels;
    v_ = kRows / 2 * kCellPixels;
    drawnCell_ = -1;
    held_ = 0;
    std::fill(std::begin(releases_), std::end(releases_), 0);
    visible_ = false;
    screenMask_ = 0x77FF;
    pointerMask_ = 0x7700;
    return {true, 2};
}

MouseDriver::Position TerminalMouse::ReadPosition() {
    if (pump_) pump_();
    return {static_cast<int16_t>(held_), static_cast<int16_t>(h_), static_cast<int16_t>(v_)};
}

// The pointer stands on whole cells.
void TerminalMouse::MoveTo(int h, int v) {
    // Clamped first, then rounded down: h = 700 becomes 639, then 79 * 8 = 632, the left edge of
    // the last column.
    h_ = std::clamp(h, 0, kMaxH) / kCellPixels * kCellPixels;
    v_ = std::clamp(v, 0, kMaxV) / kCellPixels * kCellPixels;
}

MouseDriver::Release TerminalMouse::ReadRelease(int button) {
    if (pump_) pump_();
    Release r{static_cast<int16_t>(held_), 0, 0, 0};
    if (button < 0 || button >= kButtons) return r;
    r.count = static_cast<int16_t>(releases_[button]);
    r.h = static_cast<int16_t>(releaseH_[button]);
    r.v = static_cast<int16_t>(releaseV_[button]);
    // Reading spends the count but keeps the place: a second query gives 0 releases at the same
    // position.
    releases_[button] = 0;
    return r;
}

void TerminalMouse::SetTextPointer(uint16_t screenMask, uint16_t pointerMask) {
    screenMask_ = screenMask;
    pointerMask_ = pointerMask;
}

void TerminalMouse::Apply(const MouseReport& report) {
    h_ = (std::clamp(report.col, 1, kCols) - 1) * kCellPixels;
    v_ = (std::clamp(report.row, 1, kRows) - 1) * kCellPixels;
    // Column 10, row 3 gives h 72, v 16 and cell 2 * 80 + 9 = 169. This precedes the switch
    // because release() stores h_ and v_.
    drawnCell_ = v_ / kCellPixels * kCols + h_ / kCellPixels;
    auto release = [&](int button) {
        held_ &= ~(1 << button);
        ++releases_[button];
        releaseH_[button] = h_;
        releaseV_[button] = v_;
    };
    switch (report.kind) {
        case MouseReport::kMotion:
            break;
        case MouseReport::kPress:
            held_ |= 1 << report.button;
            break;
        case MouseReport::kRelease:
            if (report.button >= 0) {
                release(report.button);
            } else {  // the old report form: every button held is let go
                for (int b = 0; b < kButtons; ++b) {
                    if (held_ & (1 << b)) release(b);
                }
            }
            break;
    }
}

void TerminalMouse::DrawPointer(ScreenCells& cells) const {
    if (!visible_ || !reportsOn_ || drawnCell_ < 0) return;
    Cell& cell = cells[drawnCell_];
    // With the default masks 0x0741 becomes 0x7041: the letter stays and its two colours swap.
    cell = static_cast<Cell>((cell & screenMask_) ^ pointerMask_);
}

}  // namespace kamix
