// Everything that waits for the pupil: the key read that all loops use, the
// two plain waits, the entry field with its countdown, and the pupil-name
// normalisation. Every wait takes part in the idle protocol: a key or a
// click is activity; an idle pupil's waits go on by themselves.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/globals.h"

namespace kamix {

// The prompt of WaitAnyKey.
inline constexpr std::string_view kAnyKeyPrompt = "Appuyez sur une touche pour continuer ...";

// One non-blocking read of the keyboard: "", one character, or "\0" and a
// scan code. The idle timer's handlers run here, where the waits look for
// events.
std::string ReadKey(Globals& g);

// Sleeps until input arrives or the clock ticks: the loops' one way to wait.
void Sleep(Globals& g);

// Reads and drops every key waiting.
void DiscardKeys(Globals& g);

void Beep(Globals& g);
// The short refusal tone: 440 Hz for one clock tick.
void RefusalTone(Globals& g);

// Shows the prompt on row 24, waits for a key, a click or the idle time-out,
// and blanks row 24. The key is dropped.
void WaitAnyKey(Globals& g);

// Waits like WaitAnyKey, without the prompt; the key read is left in
// LineList 20 ("" after a click or the idle time-out).
void WaitKey(Globals& g);

// The one-line entry field. In: ToolArgs 1 column, 2 row, 3 length, 5 fill
// character code, 6 background, 7 foreground, 9 time limit in seconds (0 =
// none); LineList 1 the default text; FallbackAnswer. Out: LineList 1 the
// answer; ToolArgs 8 = 1 when the pupil pressed Escape.
void EntryField(Globals& g);

// The countdown box of a timed answer (rows 4 to 8, columns 70 to 77).
void ShowCountdown(Globals& g, int seconds);

// A typed pupil name in capitals, the accented small letters of French made
// plain; any other character gives "" and a beep.
std::string NormaliseName(Globals& g, std::string_view text);

// The first eight characters of a name.
std::string FileBaseName(std::string_view text);

}  // namespace kamix
