// The one way the program waits for the pupil. A wait reads keys, runs the
// idle timer's handlers, acts by itself when an idle pupil has let enough
// time pass, and sleeps until input arrives or the next thing it must do is
// due: the idle timer's handler, the wait's own idle action, or whatever its
// caller needs on time (a countdown's next second). Nothing else wakes it,
// but a request to end the program, which every wait answers by throwing
// EndRequest (toolkit/endings.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "toolkit/ui.h"

namespace kamix {

// One non-blocking read of the keyboard. The idle timer's handlers run
// here, where the waits look for events.
Key ReadKey(Ui& ui);

// Reads and drops every key waiting.
void DiscardKeys(Ui& ui);

void Beep(Ui& ui);
// The short refusal tone: 440 Hz for one clock tick.
void RefusalTone(Ui& ui);

// Returns once the clock has advanced by at least `seconds` since the call,
// measured across midnight. Keys typed meanwhile stay waiting.
void Pause(Ui& ui, double seconds);

// Seconds since `start` on the clock, to the nearest integer (halves to
// even), as the waits measure their idle periods.
long ElapsedWhole(Ui& ui, double start);

// When an idle pupil's wait acts by itself: once the whole seconds elapsed
// since `since` reach `seconds` (menus, the entry field) or pass them
// (dialogs, key waits, the calculator).
struct IdleRule {
    enum Comparison { kAtLeast, kMoreThan };
    Comparison comparison = kMoreThan;
    double since = 0;  // the clock when the wait's idle period began
    long seconds = 0;
    bool Reached(long elapsed) const {
        return comparison == kAtLeast ? elapsed >= seconds : elapsed > seconds;
    }
};

struct InputWait {
    IdleRule idle;
    // Asked after every key read, before the key counts; true ends the wait
    // at once and the key is dropped (a countdown that ran out). `dueIn`
    // gives the seconds until it must be asked again without input.
    std::function<bool()> timeUp = {};
    std::function<double()> dueIn = {};
    // Asked last while MouseOn; true ends the wait as a click. The pointer's
    // reports are input, so a wait wakes for them.
    std::function<bool()> mouse = {};
    // Told when the read-aloud voice begins to say the page's text (true)
    // and when it has said it all or a key or a click stopped it (false). In
    // between the wait asks neither timeUp nor dueIn: a countdown stands
    // still while the voice reads, for a pupil who asks to hear the question
    // is being helped to read, not timed on it.
    std::function<void(bool speaking)> voice = {};
    // What the read-aloud key says during this wait (UTF-8); empty where the
    // key does what it always did.
    std::string_view readAloud = {};
};

struct WaitResult {
    enum Ending { kKey, kIdle, kClick, kTimeUp };
    Ending ending = kKey;
    Key key;  // the key read, for kKey
};

// The read-aloud key.
inline constexpr Key kReadAloudKey = Key::Scan(scan::kF2);

// Switches the idle timer on and waits. A key or a click is activity (the
// idle protocol's activity step) and stops the read-aloud voice; every
// ending leaves the timer off. When the wait has a read-aloud text, the
// read-aloud key says it from its start and the wait goes on (without a
// voice the key beeps); the wait sleeps until the voice's end as well.
WaitResult WaitForInput(Ui& ui, const InputWait& wait);

}  // namespace kamix
