// The waits that the pupil answers: the two plain key waits, the entry field
// with its countdown, and the pupil-name normalisation. Every wait takes part
// in the idle protocol: a key or a click is activity; an idle pupil's waits
// go on by themselves.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/ui.h"

namespace kamix {

// The prompt of WaitAnyKey.
inline constexpr std::string_view kAnyKeyPrompt = "Appuyez sur une touche pour continuer ...";

// Shows the prompt on row 24, waits for a key, a click or the idle time-out,
// and blanks row 24. The key is dropped. The read-aloud key says `readAloud`
// (UTF-8) and the wait goes on, when there is one.
void WaitAnyKey(Ui& ui, std::string_view readAloud = {});

// Waits like WaitAnyKey, without the prompt, and returns the key read (no
// key after a click or the idle time-out).
Key WaitKey(Ui& ui);

struct EntryResult {
    std::string text;  // the answer; the caller's default text after Escape
    bool escaped = false;
};

// The one-line entry field: Ask() shows it at (row, column) and returns what
// the pupil typed, or the default text after Escape. The field is kept on
// its row of the screen: one that would reach past column 80 ends there.
// With a time limit a countdown shows the seconds left, and the fallback is
// the answer when they run out; the countdown stands still while the
// read-aloud voice reads, and goes on from where it stood.
struct EntryFieldRequest {
    int column = 1, row = 1, length = 1;
    char fill = ' ';
    Colour bg = Colour::kBlack, fg = Colour::kWhite;
    int timeLimit = 0;          // seconds, 0 for none
    std::string defaultText{};  // shown and submitted when the pupil stays idle
    std::string fallback{};     // submitted by itself on time-out or when idle
    // The keys typed before the field opened are its own (typed ahead,
    // while the program paused after the previous field); otherwise they
    // are dropped.
    bool keepTypedAhead = false;
    // What the read-aloud key says while the field waits (UTF-8; empty for
    // none).
    std::string readAloud{};
    // What the pupil types here, told to the platform while the field
    // waits: a touch screen's keypad then shows the digits or the letters.
    // Letters, the keyboard with every key, unless the caller knows better.
    TextAsked asks = TextAsked::kLetters;
    EntryResult Ask(Ui& ui) const;
};

// The countdown box of a timed answer (rows 4 to 8, columns 70 to 77).
void ShowCountdown(Ui& ui, int seconds);

// The same box standing still while the read-aloud voice reads: its frame
// in grey and "pause" under the number.
void ShowCountdownHeld(Ui& ui, int seconds);

// A typed pupil name in capitals, the accented small letters of French made
// plain; any other character gives "" and a beep.
std::string NormaliseName(Ui& ui, std::string_view text);

}  // namespace kamix
