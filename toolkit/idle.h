// The idle timer: after IdleDelay1 seconds without a key or a click it
// silences the music and sets IdleFlag; from then on it sets IdleFlag again
// every IdleDelay2 seconds, and the waits act by themselves. It is realised
// by comparing the clock with the armed period inside the waits: its
// handlers run only where a wait reads a key, and a wait sleeps until the
// timer is due.
#pragma once

#include <cstdint>

namespace kamix {

struct Ui;

struct IdleTimer {
    enum class Handler { kFirst, kRepeat };  // H1 and H2
    Handler handler = Handler::kFirst;
    double period = 120;
    double armedAt = 0;  // clock when the period began
    bool on = false;
};

// Arms the timer for the first idle period (handler H1), from now.
void IdleArmFirst(Ui& ui);
// Switches the timer on or off; the period keeps running from its arming.
void IdleSwitchOn(Ui& ui);
void IdleSwitchOff(Ui& ui);
// Runs the armed handler when the timer is on and its period has elapsed.
void IdlePoll(Ui& ui);
// The activity step, done by a wait when a real key or click arrives: timer
// off and re-armed for the first period, IdleFlag cleared, music restored.
void IdleActivity(Ui& ui);
// Seconds until the timer's handler is due; a day when it is off.
double IdleSecondsToHandler(Ui& ui);

}  // namespace kamix
