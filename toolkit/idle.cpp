#include "toolkit/idle.h"

#include "toolkit/globals.h"

namespace kamix {

void IdleArmFirst(Globals& g) {
    g.Idle.handler = IdleTimer::Handler::kFirst;
    g.Idle.period = g.IdleDelay1;
    g.Idle.armedAt = g.platform.Clock();
}

void IdleSwitchOn(Globals& g) { g.Idle.on = true; }

void IdleSwitchOff(Globals& g) { g.Idle.on = false; }

void IdlePoll(Globals& g) {
    if (!g.Idle.on) return;
    const double now = g.platform.Clock();
    if (ElapsedSince(g.Idle.armedAt, now) < g.Idle.period) return;
    g.Idle.armedAt = now;
    if (g.Idle.handler == IdleTimer::Handler::kFirst) {
        // H1: from now on the timer fires every IdleDelay2 seconds.
        g.Idle.handler = IdleTimer::Handler::kRepeat;
        g.Idle.period = g.IdleDelay2;
        g.MusicSaved = g.MusicOn;
        g.MusicOn = kFalse;
    }
    g.IdleFlag = kTrue;
}

void IdleActivity(Globals& g) {
    IdleSwitchOff(g);
    IdleArmFirst(g);
    g.IdleFlag = kFalse;
    g.MusicOn = g.MusicSaved;
}

}  // namespace kamix
