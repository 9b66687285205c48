#include <string>
#include <string_view>

#include "calculator/calculator.h"
#include "calculator/calculator_state.h"
#include "toolkit/keys.h"
#include "toolkit/markup.h"
#include "toolkit/pages.h"
#include "toolkit/screen.h"

namespace kamix {
namespace {

constexpr int kRefusalRow = 23;
constexpr int kTapeFullRow = 20;
constexpr int kTapeFullMessage = 112;
constexpr int kTapeLabel = 113;

// The refusals of a number the calculator cannot take.
constexpr std::string_view kNumberTooBig = "Nombre trop grand !";
constexpr std::string_view kNumberTooSmall = "Nombre trop petit !";

struct KeyRead {
    std::string key;
    bool idle = false;  // the "=" the calculator typed by itself
};

// Waits for a key. While the pupil is idle, "=" comes by itself once more
// than IdleDelay2 seconds have passed since the wait began.
KeyRead WaitCalculatorKey(Globals& g) {
    const double start = g.platform.Clock();
    IdleSwitchOn(g);
    KeyRead read;
    for (;;) {
        read.key = ReadKey(g);
        if (!read.key.empty()) {
            IdleActivity(g);
            break;
        }
        if (g.IdleFlag != 0 && ElapsedWhole(g, start) > g.IdleDelay2) {
            read = {"=", true};
            break;
        }
        Sleep(g);
    }
    IdleSwitchOff(g);
    return read;
}

// The calculation's places on the screen, from ToolArgs.
class CalculatorScreen {
public:
    explicit CalculatorScreen(Globals& g)
        : g_(g),
          keypadCol_(g.ToolArgs[1]),
          keypadRow_(g.ToolArgs[2]),
          displayBg_(g.ToolArgs[4]),
          displayFg_(g.ToolArgs[5]),
          tapeCol_(g.ToolArgs[6]),
          tapeRow_(g.ToolArgs[7]) {}

    int TapeColumn() const { return tapeCol_; }

    void ShowValue(const CalculatorState& state) {
        WriteAt(g_, keypadRow_ + 1, keypadCol_ + 9, state.DisplayText(), displayFg_, displayBg_);
    }

    void ShowTape(const CalculatorState& state) {
        const int fg = g_.ColourTable[48], bg = g_.ColourTable[28];
        std::string tape = state.Tape();
        tape.resize(CalculatorState::kTapeEnd, ' ');
        WriteAt(g_, tapeRow_, tapeCol_, g_.TextBank[kTapeLabel], fg, bg);
        WriteAt(g_, tapeRow_ + 1, tapeCol_, tape, fg, bg);
    }

    // A beep; for a number that cannot be taken, a message on row 23 for
    // one second.
    void Refuse(CalculatorState::Refusal why) {
        Beep(g_);
        std::string_view message;
        switch (why) {
            case CalculatorState::Refusal::kNumberTooLong:
            case CalculatorState::Refusal::kTooBig: message = kNumberTooBig; break;
            case CalculatorState::Refusal::kTooSmall: message = kNumberTooSmall; break;
            default: return;
        }
        const auto& ct = g_.ColourTable;
        WriteCentredRow(g_, std::string(message), kRefusalRow, ct[39], ct[48]);
        Pause(g_, 1);
        WriteCentredRow(g_, "", kRefusalRow, ct[28], ct[28]);
    }

    void TapeFull() {
        const auto& ct = g_.ColourTable;
        Beep(g_);
        WriteMarkupLine(g_, 0, kTapeFullRow, 1, 80, g_.TextBank[kTapeFullMessage], ct[41], ct[49],
                        ct[41], ct[49]);
        Pause(g_, 1);
    }

private:
    Globals& g_;
    const int keypadCol_, keypadRow_;
    const int displayBg_, displayFg_;
    const int tapeCol_, tapeRow_;
};

}  // namespace

void RunCalculation(Globals& g) {
    CalculatorScreen screen(g);
    CalculatorState state(screen.TapeColumn());
    screen.ShowValue(state);
    bool abandoned = false;
    for (bool done = false; !done;) {
        const KeyRead read = WaitCalculatorKey(g);
        CalculatorState::Step step = state.Press(read.key);
        if (step.outcome == CalculatorState::Outcome::kRefused) {
            screen.Refuse(step.refusal);
            // The idle "=" always ends the calculation, so that an unattended
            // program never stays here.
            if (!read.idle) continue;
            step = state.EndAtZero();
        }
        switch (step.outcome) {
            case CalculatorState::Outcome::kAbandoned:
                if (step.tapeFull) {
                    screen.ShowValue(state);
                    screen.TapeFull();
                }
                abandoned = true;
                done = true;
                break;
            case CalculatorState::Outcome::kEnded:
                screen.ShowTape(state);
                if (step.unbalanced) Beep(g);
                done = true;
                break;
            default:
                screen.ShowTape(state);
                screen.ShowValue(state);
                break;
        }
    }
    screen.ShowValue(state);
    g.ToolArgs[1] = state.Result();
    g.ToolArgs[8] = abandoned ? 1 : 0;
}

namespace {

// The keypad's slots, with the display in ColourTable 49 on 41.
void SetKeypadSlots(Globals& g, int col, int row) {
    g.ToolArgs[1] = static_cast<int16_t>(col);
    g.ToolArgs[2] = static_cast<int16_t>(row);
    g.ToolArgs[3] = 1;
    g.ToolArgs[4] = g.ColourTable[41];
    g.ToolArgs[5] = g.ColourTable[49];
}

}  // namespace

void Calculator::Draw(Globals& g) const {
    SetKeypadSlots(g, col, row);
    DrawKeypad(g);
}

CalculationOutcome Calculator::Run(Globals& g, int tapeCol, int tapeRow) const {
    SetKeypadSlots(g, col, row);
    g.ToolArgs[6] = static_cast<int16_t>(tapeCol);
    g.ToolArgs[7] = static_cast<int16_t>(tapeRow);
    RunCalculation(g);
    return {g.ToolArgs[1], g.ToolArgs[8] != 0};
}

}  // namespace kamix
