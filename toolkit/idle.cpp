/*
 * Keeps a two-stage inactivity timer in ui.Idle by comparing clock readings: arming and switching
 * on are separate steps, IdlePoll moves the timer from its first stage to the repeating one, and
 * IdleActivity starts it over, switched off.
 */
#include "toolkit/idle.h"

#include <algorithm>

#include "toolkit/ui.h"

namespace kamix {

void IdleArmFirst(Ui& ui) {
    ui.Idle.handler = IdleTimer::Handler::kFirst;
    ui.Idle.period = ui.IdleDelay1;
    ui.Idle.armedAt = ui.platform.Clock();
}

void IdleSwitchOn(Ui& ui) {
    ui.Idle.on = true;
}

void IdleSwitchOff(Ui& ui) {
    ui.Idle.on = false;
}

void IdlePoll(Ui& ui) {
    if (!ui.Idle.on) return;
    const double now = ui.platform.Clock();
    if (ElapsedSince(ui.Idle.armedAt, now) < ui.Idle.period) return;
    ui.Idle.armedAt = now;
    if (ui.Idle.handler == IdleTimer::Handler::kFirst) {
        // H1: from now on the timer fires every IdleDelay2 seconds.
        ui.Idle.handler = IdleTimer::Handler::kRepeat;
        ui.Idle.period = ui.IdleDelay2;
        // Saved in the first stage alone: a repeat would store the silenced state, and
        // IdleActivity could not bring the music back.
        ui.MusicSaved = ui.MusicOn;
        ui.MusicOn = kFalse;
    }
    ui.IdleFlag = true;
}

void IdleActivity(Ui& ui) {
    IdleSwitchOff(ui);
    IdleArmFirst(ui);
    ui.IdleFlag = false;
    ui.MusicOn = ui.MusicSaved;
}

double IdleSecondsToHandler(Ui& ui) {
    if (!ui.Idle.on) return kSecondsPerDay;
    return std::max(ui.Idle.period - ElapsedSince(ui.Idle.armedAt, ui.platform.Clock()), 0.0);
}

}  // namespace kamix
