/*
 * Runs one calculation as a loop: a key is read, pressed into a CalculatorState, and the outcome
 * decides what is redrawn or whether the loop ends. The arithmetic and the rules for refusing keys
 * stay in the state; CalculatorScreen holds only places and colours and draws from the state it is
 * handed. A refused key therefore costs a beep and perhaps a message, and the loop goes on with
 * the tape and display as they were.
 */
#include <string>
#include <string_view>

#include "calculator/calculator.h"
#include "calculator/calculator_state.h"
#include "toolkit/keys.h"
#include "toolkit/markup.h"
#include "toolkit/pages.h"
#include "toolkit/screen.h"
#include "toolkit/wait.h"

namespace kamix {
namespace {

constexpr int kRefusalRow = 23;
constexpr int kTapeFullRow = 20;

// The refusals of a number the calculator cannot take.
constexpr std::string_view kNumberTooBig = "Nombre trop grand !";
constexpr std::string_view kNumberTooSmall = "Nombre trop petit !";

struct KeyRead {
    Key key;
    bool idle = false;  // the "=" the calculator typed by itself
};

// Waits for a key. While the pupil is idle, "=" comes by itself once more
// than IdleDelay2 seconds have passed since the wait began.
KeyRead WaitCalculatorKey(Ui& ui, std::string_view readAloud) {
    // The clock is read afresh on each call, so any key, even a refused one, restarts the idle
    // delay.
    const IdleRule idle{IdleRule::kMoreThan, ui.platform.Clock(), ui.IdleDelay2};
    const WaitResult read = WaitForInput(ui, {.idle = idle, .readAloud = readAloud});
    if (read.ending == WaitResult::kIdle) return {Key::Char('='), true};
    return {read.key, false};
}

// The calculation's places on the screen, the display in white on brown.
class CalculatorScreen {
public:
    CalculatorScreen(Ui& ui, const TextBank& texts, const Calculator& keypad, int tapeCol,
                     int tapeRow)
        : ui_(ui),
          texts_(texts),
          keypadCol_(keypad.col),
          keypadRow_(keypad.row),
          displayBg_(ui.ColourTable[Slot::kBrown]),
          displayFg_(ui.ColourTable[Slot::kWhite]),
          tapeCol_(tapeCol),
          tapeRow_(tapeRow) {}

    int TapeColumn() const { return tapeCol_; }

    void ShowValue(const CalculatorState& state) {
        // DisplayText pads to nine characters, so a shorter value wipes a longer one: 12 is
        // written as seven spaces and "12".
        WriteAt(ui_, keypadRow_ + 1, keypadCol_ + 9, state.DisplayText(), displayFg_, displayBg_);
    }

    void ShowTape(const CalculatorState& state) {
        const Colour fg = ui_.ColourTable[Slot::kYellow], bg = ui_.ColourTable[Slot::kDark];
        std::string tape = state.Tape();
        // The blanks wipe what Backspace took away: "12+34" becomes "12+", and the old "34" must
        // not stay on the screen.
        tape.resize(CalculatorState::kTapeEnd, ' ');
        WriteAt(ui_, tapeRow_, tapeCol_, texts_[TextLine::kTapeLabel], fg, bg);
        WriteAt(ui_, tapeRow_ + 1, tapeCol_, tape, fg, bg);
    }

    // A beep; for a number that cannot be taken, a message on row 23 for
    // one second.
    void Refuse(CalculatorState::Refusal why) {
        Beep(ui_);
        std::string_view message;
        switch (why) {
            case CalculatorState::Refusal::kNumberTooLong:
            case CalculatorState::Refusal::kTooBig:
                message = kNumberTooBig;
                break;
            case CalculatorState::Refusal::kTooSmall:
                message = kNumberTooSmall;
                break;
            // A key that is unknown or out of place gets the beep alone, without the one-second
            // pause.
            default:
                return;
        }
        const auto& ct = ui_.ColourTable;
        WriteCentredRow(ui_, std::string(message), kRefusalRow, ct[Slot::kRed], ct[Slot::kYellow]);
        Pause(ui_, 1);
        WriteCentredRow(ui_, "", kRefusalRow, ct[Slot::kDark], ct[Slot::kDark]);
    }

    void TapeFull() {
        const auto& ct = ui_.ColourTable;
        Beep(ui_);
        WriteMarkupLine(ui_, 0, kTapeFullRow, 1, 80, texts_[TextLine::kTapeFull], ct[Slot::kBrown],
                        ct[Slot::kWhite], ct[Slot::kBrown], ct[Slot::kWhite]);
        Pause(ui_, 1);
    }

private:
    Ui& ui_;
    const TextBank& texts_;
    const int keypadCol_, keypadRow_;
    const Colour displayBg_, displayFg_;
    const int tapeCol_, tapeRow_;
};

}  // namespace

CalculationOutcome Calculator::Run(Ui& ui, const TextBank& texts, int tapeCol, int tapeRow) const {
    CalculatorScreen screen(ui, texts, *this, tapeCol, tapeRow);
    // The state needs the tape's column because the room left to its right limits how many keys a
    // calculation can take.
    CalculatorState state(screen.TapeColumn());
    // A named object, so that it lasts until Run returns; an unnamed one would be destroyed at the
    // end of this statement.
    const TextAskedWhile asked(ui.platform, TextAsked::kCalculation);
    screen.ShowValue(state);
    bool abandoned = false;
    for (bool done = false; !done;) {
        const KeyRead read = WaitCalculatorKey(ui, readAloud);
        CalculatorState::Step step = state.Press(read.key);
        if (step.outcome == CalculatorState::Outcome::kRefused) {
            screen.Refuse(step.refusal);
            // The idle "=" always ends the calculation, so that an unattended
            // program never stays here.
            if (!read.idle) continue;
            // For example, "0-200*200" makes -40000, so the idle "=" is refused as too small; the
            // calculation then ends at 0, not abandoned.
            step = state.EndAtZero();
        }
        switch (step.outcome) {
            case CalculatorState::Outcome::kAbandoned:
                if (step.tapeFull) {
                    // A digit enters the value before the tape's room is checked, so the display
                    // must catch up with a digit the tape could not take.
                    screen.ShowValue(state);
                    screen.TapeFull();
                }
                abandoned = true;
                done = true;
                break;
            case CalculatorState::Outcome::kEnded:
                screen.ShowTape(state);
                // "2*(3=" comes here: the parenthesis is still open, so the value is already 0.
                if (step.unbalanced) Beep(ui);
                done = true;
                break;
            default:
                screen.ShowTape(state);
                screen.ShowValue(state);
                break;
        }
    }
    // The kEnded case draws only the tape; the result reaches the display here.
    screen.ShowValue(state);
    // After Escape the result still holds the value reached (12 if "12" was typed), so callers
    // must check abandoned first.
    return {state.Result(), abandoned};
}

}  // namespace kamix
