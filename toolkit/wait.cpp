#include "toolkit/wait.h"

#include <algorithm>

#include "platform/text.h"
#include "toolkit/endings.h"

namespace kamix {
namespace {

// Seconds from now until the whole elapsed seconds since `rule.since` first
// satisfy the rule. A half second counts to the even neighbour, so the
// answer may come one tick early; the wait then looks again a tick later.
double SecondsToIdleAction(Ui& ui, const IdleRule& rule) {
    const long first = rule.comparison == IdleRule::kAtLeast ? rule.seconds : rule.seconds + 1;
    const double elapsed = ElapsedSince(rule.since, ui.platform.Clock());
    return static_cast<double>(first) - 0.5 - elapsed;
}

// Every sleep of the program ends here: a request to end, which wakes it,
// is answered at once, and so is a warning that the program may be gone
// soon.
void Sleep(Ui& ui, double seconds) {
    ui.platform.WaitForEvent(seconds);
    if (const auto status = ui.platform.EndRequested()) throw EndRequest{*status};
    if (ui.platform.TakeSaveRequest() && ui.KeepWork) ui.KeepWork();
}

// What the wait must do next on time; while the voice reads, its end comes
// in the place of the caller's own deadline.
double SecondsToNextDue(Ui& ui, const InputWait& wait, bool voiceReads) {
    double due = IdleSecondsToHandler(ui);
    if (ui.IdleFlag) due = std::min(due, SecondsToIdleAction(ui, wait.idle));
    if (voiceReads) {
        due = std::min(due, ui.platform.Sound().SecondsToSay());
    } else if (wait.dueIn) {
        due = std::min(due, wait.dueIn());
    }
    return due;
}

// A real key or a click: the idle protocol's activity step, and the voice
// stops. When it ends an idle state that its owner asked to hear of, the
// input goes no further.
void Activity(Ui& ui) {
    const bool endsIdleState = ui.IdleFlag;
    IdleActivity(ui);
    ui.platform.Sound().Hush();
    if (endsIdleState && ui.IdleEndsByThrow) throw IdleStateEnded{};
}

// The read-aloud key where it says something: says it again from its start.
bool ReadAloud(Ui& ui, std::string_view text, Key key) {
    if (text.empty() || key != kReadAloudKey) return false;
    if (!ui.platform.Sound().Say(std::string(text))) Beep(ui);
    return true;
}

}  // namespace

Key ReadKey(Ui& ui) {
    IdlePoll(ui);
    return ui.platform.ReadKey();
}

void DiscardKeys(Ui& ui) {
    while (!ui.platform.ReadKey().IsNone()) {
    }
}

void Beep(Ui& ui) {
    ui.platform.Sound().Beep();
}

void RefusalTone(Ui& ui) {
    ui.platform.Sound().Tone(440.0, kClockTick);
}

void Pause(Ui& ui, double seconds) {
    const double start = ui.platform.Clock();
    for (double left = seconds; left > 0;
         left = seconds - ElapsedSince(start, ui.platform.Clock())) {
        Sleep(ui, left);
    }
}

long ElapsedWhole(Ui& ui, double start) {
    return RoundHalfEven(ElapsedSince(start, ui.platform.Clock()));
}

namespace {

// The read-aloud voice as a wait sees it: from the read-aloud key that set
// it speaking until it has said all or input stopped it, the caller is told.
class VoiceWatch {
public:
    explicit VoiceWatch(const InputWait& wait) : wait_(wait) {}
    ~VoiceWatch() { Stop(); }
    VoiceWatch(const VoiceWatch&) = delete;
    VoiceWatch& operator=(const VoiceWatch&) = delete;

    bool Reads() const { return reads_; }
    void Start() {
        Stop();
        if (!wait_.voice) return;
        reads_ = true;
        wait_.voice(true);
    }
    // Ends the watch when input came or the voice has said all.
    void Look(Ui& ui, bool input) {
        if (reads_ && (input || ui.platform.Sound().SecondsToSay() <= 0)) Stop();
    }
    void Stop() {
        if (!reads_) return;
        reads_ = false;
        wait_.voice(false);
    }

private:
    const InputWait& wait_;
    bool reads_ = false;
};

}  // namespace

WaitResult WaitForInput(Ui& ui, const InputWait& wait) {
    IdleSwitchOn(ui);
    VoiceWatch voice(wait);
    for (;;) {
        const Key key = ReadKey(ui);
        voice.Look(ui, !key.IsNone());
        if (!voice.Reads() && wait.timeUp && wait.timeUp()) {
            IdleSwitchOff(ui);
            return {WaitResult::kTimeUp, {}};
        }
        if (!key.IsNone()) {
            Activity(ui);
            if (ReadAloud(ui, wait.readAloud, key)) {
                if (ui.platform.Sound().SecondsToSay() > 0) voice.Start();
                IdleSwitchOn(ui);
                continue;
            }
            return {WaitResult::kKey, key};
        }
        if (ui.IdleFlag && wait.idle.Reached(ElapsedWhole(ui, wait.idle.since))) {
            IdleSwitchOff(ui);
            return {WaitResult::kIdle, {}};
        }
        if (ui.MouseOn != 0 && wait.mouse && wait.mouse()) {
            voice.Stop();
            Activity(ui);
            return {WaitResult::kClick, {}};
        }
        Sleep(ui, SecondsToNextDue(ui, wait, voice.Reads()));
    }
}

}  // namespace kamix
