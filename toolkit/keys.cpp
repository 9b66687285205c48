#include "toolkit/keys.h"

#include <algorithm>
#include <cmath>

#include "platform/cp437.h"
#include "platform/text.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/pages.h"
#include "toolkit/screen.h"
#include "toolkit/wait.h"

namespace kamix {

namespace {

// The wait shared by WaitAnyKey and WaitKey: a key, a click, or the idle
// time-out after more than IdleDelay2 seconds. Returns the key (no key for
// the other two endings).
Key WaitForKeyOrClick(Ui& ui, std::string_view readAloud = {}) {
    const IdleRule idle{IdleRule::kMoreThan, ui.platform.Clock(), ui.IdleDelay2};
    return WaitForInput(
               ui,
               {.idle = idle, .mouse = [&] { return MouseClicked(ui); }, .readAloud = readAloud})
        .key;
}

}  // namespace

void WaitAnyKey(Ui& ui, std::string_view readAloud) {
    WriteCentredRow(ui, std::string(kAnyKeyPrompt), 24, Colour::kBlack,
                    ui.ColourTable[Slot::kBrightCyan]);
    WaitForKeyOrClick(ui, readAloud);
    WriteCentredRow(ui, "", 24, Colour::kBlack, Colour::kBlack);
}

Key WaitKey(Ui& ui) {
    return WaitForKeyOrClick(ui);
}

namespace {

void DrawCountdown(Ui& ui, int seconds, Slot frame, std::string_view under) {
    const Colour fg = ui.ColourTable[frame], bg = ui.ColourTable[Slot::kDark];
    WriteAt(ui, 4, 70, std::string(8, '\xDC'), fg, bg);
    for (int row = 5; row <= 7; ++row) WriteAt(ui, row, 70, "\xDD      \xDE", fg, bg);
    WriteAt(ui, 8, 70, std::string(8, '\xDF'), fg, bg);
    std::string number = std::to_string(seconds);
    if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
    WriteAt(ui, 6, 71, "  " + number + "  ", ui.ColourTable[Slot::kWhite],
            ui.ColourTable[Slot::kBlue]);
    if (!under.empty()) WriteAt(ui, 7, 71, std::string(under), fg, bg);
}

}  // namespace

void ShowCountdown(Ui& ui, int seconds) {
    DrawCountdown(ui, seconds, Slot::kBrightBlue, "");
}

void ShowCountdownHeld(Ui& ui, int seconds) {
    DrawCountdown(ui, seconds, Slot::kLightGrey, " pause");
}

namespace {

// The entry field's state while it waits.
class EntryFieldRun {
public:
    // The field stays on its row of the screen: one that would reach past
    // column 80 (a blank far right in a hand-edited exercise) ends there.
    EntryFieldRun(Ui& ui, const EntryFieldRequest& r)
        : ui_(ui),
          col_(std::clamp(r.column, 1, kCols)),
          row_(std::clamp(r.row, 1, kRows)),
          length_(std::clamp(r.length, 1, kCols + 1 - col_)),
          fill_(r.fill),
          bg_(r.bg),
          fg_(r.fg),
          discardWaiting_(!r.keepTypedAhead),
          limit_(r.timeLimit),
          defaultText_(r.defaultText),
          fallback_(r.fallback),
          readAloud_(r.readAloud),
          asks_(r.asks),
          answer_(r.defaultText),
          field_(static_cast<size_t>(length_), fill_) {}

    EntryResult Run() {
        const TextAskedWhile asked(ui_.platform, asks_);
        if (discardWaiting_) DiscardKeys(ui_);
        if (limit_ != 0) ShowCountdown(ui_, limit_);
        shownCount_ = limit_;
        Rewrite();
        t0_ = ui_.platform.Clock();
        for (bool done = false; !done;) {
            // (Ready.) The idle periods start again after every key.
            ui_.Screen().ShowCaret(row_, col_ + pos_);
            const WaitResult read = WaitForKey(ui_.platform.Clock());
            if (read.ending != WaitResult::kKey) return Finish();
            ui_.Screen().ShowCaret(row_, col_ + pos_);
            done = HandleKey(read.key);
        }
        return Finish();
    }

private:
    // A key; or the end of the field, the answer already given: the
    // time is up, or the pupil stayed idle, and then the default text is
    // shown after IdleDelay2 seconds and the fallback answer given after
    // twice that.
    WaitResult WaitForKey(double t1) {
        const InputWait wait{
            .idle = {IdleRule::kAtLeast, t1, ui_.IdleDelay2},
            .timeUp = [&] { return limit_ != 0 && CountDown(); },
            .dueIn = [&] { return limit_ != 0 ? SecondsToNextCount() : kSecondsPerDay; },
            .voice =
                [&](bool speaking) {
                    if (limit_ != 0) HoldCountdown(speaking);
                },
            .readAloud = readAloud_};
        WaitResult read = WaitForInput(ui_, wait);
        if (read.ending != WaitResult::kIdle) return read;
        ShowDefaultText();
        InputWait longer = wait;
        longer.idle.seconds = 2L * ui_.IdleDelay2;
        read = WaitForInput(ui_, longer);
        if (read.ending == WaitResult::kIdle) answer_ = fallback_;
        return read;
    }

    // Shows the seconds left; true when the time is up (then the fallback
    // answer is the answer).
    bool CountDown() {
        const long remaining = limit_ - ElapsedWhole(ui_, t0_);
        if (remaining != shownCount_) {
            shownCount_ = remaining;
            ShowCountdown(ui_, static_cast<int>(std::max(remaining, 0L)));
        }
        if (remaining > 0) return false;
        Beep(ui_);
        Beep(ui_);
        answer_ = fallback_;
        return true;
    }

    // While the voice reads the countdown stands still; after, it goes on
    // from where it stood: the time the voice took is given back.
    void HoldCountdown(bool speaking) {
        const double now = ui_.platform.Clock();
        if (speaking) {
            heldSince_ = now;
            ShowCountdownHeld(ui_, static_cast<int>(std::max(shownCount_, 0L)));
            return;
        }
        t0_ = std::fmod(t0_ + ElapsedSince(heldSince_, now), kSecondsPerDay);
        ShowCountdown(ui_, static_cast<int>(std::max(shownCount_, 0L)));
    }

    // Until the whole seconds since t0 count one more (halves to even: the
    // wait looks again a tick later when it comes early).
    double SecondsToNextCount() {
        const double elapsed = ElapsedSince(t0_, ui_.platform.Clock());
        return static_cast<double>(RoundHalfEven(elapsed)) + 0.5 - elapsed;
    }

    void ShowDefaultText() {
        std::string shown = defaultText_.substr(0, static_cast<size_t>(length_));
        shown.resize(static_cast<size_t>(length_), fill_);
        WriteAt(ui_, row_, col_, shown, fg_, bg_);
        ui_.Screen().ShowCaret(row_, col_);
    }

    void Rewrite() { WriteAt(ui_, row_, col_, field_, fg_, bg_); }

    void Backspace() {
        field_.erase(static_cast<size_t>(pos_ - 1), 1);
        field_ += fill_;
        Rewrite();
        --pos_;
    }

    // Acts on one key; true when the field is done.
    bool HandleKey(Key pressed) {
        if (pressed.IsScan()) {
            HandleExtendedKey(pressed.Code());
            return false;
        }
        const uint8_t code = pressed.Code();
        switch (code) {
            case key::kEnter:
                answer_ = field_ == std::string(static_cast<size_t>(length_), fill_)
                              ? defaultText_
                              : TrimmedField();
                return true;
            case key::kCtrlD:  // empties the default text and the field from the cursor on
                defaultText_.clear();
                field_.replace(static_cast<size_t>(pos_), std::string::npos,
                               static_cast<size_t>(length_ - pos_), fill_);
                Rewrite();
                return false;
            case key::kEscape:
                escaped_ = true;
                return true;
            default:
                break;
        }
        if (code == key::kBackspace && pos_ > 0) {
            Backspace();
        } else if (code > 31 && pos_ < length_) {
            WriteAt(ui_, row_, col_ + pos_, std::string(1, pressed.AsChar()), fg_, bg_);
            field_[static_cast<size_t>(pos_)] = pressed.AsChar();
            ++pos_;
        } else {
            RefusalTone(ui_);
        }
        return false;
    }

    void HandleExtendedKey(uint8_t scan) {
        switch (scan) {
            case scan::kUp:
            case scan::kRight:
            case scan::kPageUp:
                pos_ = std::min(pos_ + 1, length_ - 1);
                break;
            case scan::kDown:
            case scan::kPageDown:
                pos_ = std::max(pos_ - 1, 0);
                break;
            case scan::kLeft:
                if (pos_ > 0) Backspace();
                break;
            case scan::kInsert:
                field_.insert(static_cast<size_t>(pos_), 1, fill_);
                field_.pop_back();
                Rewrite();
                break;
            case scan::kHome:
                pos_ = 0;
                break;
            case scan::kEnd:
                pos_ = length_ - 1;
                break;
            // Deletes the character under the cursor; after the last cell of a
            // full field there is none.
            case scan::kDelete:
            case scan::kNone:
                if (pos_ >= length_) break;
                field_.erase(static_cast<size_t>(pos_), 1);
                field_ += fill_;
                Rewrite();
                break;
            default:
                break;
        }
    }

    std::string TrimmedField() const {
        std::string text = field_;
        while (!text.empty() && (text.back() == ' ' || text.back() == fill_)) text.pop_back();
        return text;
    }

    EntryResult Finish() {
        IdleSwitchOff(ui_);
        ui_.Screen().HideCaret();
        return {answer_, escaped_};
    }

    Ui& ui_;
    const int col_, row_, length_;
    const char fill_;
    const Colour bg_, fg_;
    const bool discardWaiting_;  // drops the keys typed before the field opened
    const int limit_;
    double t0_ = 0;         // when the field opened, moved on by the time the voice read
    double heldSince_ = 0;  // when the voice began to read
    std::string defaultText_;
    const std::string fallback_;
    const std::string readAloud_;
    const TextAsked asks_;
    std::string answer_;  // the default text until the field gives another
    std::string field_;
    int pos_ = 0;
    bool escaped_ = false;
    long shownCount_ = 0;
};

}  // namespace

EntryResult EntryFieldRequest::Ask(Ui& ui) const {
    return EntryFieldRun(ui, *this).Run();
}

std::string NormaliseName(Ui& ui, std::string_view text) {
    std::string out;
    for (char c : text) {
        if (const char plain = PlainCapitalOf(static_cast<uint8_t>(c)); plain != 0) {
            out += plain;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '-') {
            out += AsciiUpper(c);
        } else {
            Beep(ui);
            return "";
        }
    }
    return out;
}

}  // namespace kamix
