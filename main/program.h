// The main program KAMIX1: start-up, the places of its flow, the common
// ending.
#pragma once

#include "main/places.h"
#include "main/program_state.h"
#include "platform/platform.h"

namespace kamix {

// The exit status of a program stopped by a fatal condition (an unreadable
// text or exercise file, a failed save, a dialog too wide for the screen).
// A quit gives 0; a request to end from outside the status it asks for.
constexpr int kFatalEndStatus = 1;

// Runs the program on a platform until it ends; returns the exit status.
int RunProgram(Platform& platform);
// The same on a program state made by the caller (tests look into it).
int RunProgram(ProgramState& s);

// The start-up, up to the first restart point: text bank, settings, mouse,
// roster, colour scheme, idle timer. May throw FatalEnd.
void StartUp(ProgramState& s);

// Runs one place and returns the next.
Place RunPlace(ProgramState& s, Place place);

// The common ending: the idle timer off, an empty line and the farewell line.
void CommonEnding(ProgramState& s);

// The end asked for from outside (a signal, the terminal gone, the window
// closed): the results and the roster saved as a quit saves them (a failed
// save writes its lines and the program ends all the same), the printer's
// job sent. No farewell: nobody may be there to read it.
void EndOnRequest(ProgramState& s);

// The warning that the program may be gone soon (a browser's page hidden
// or being closed): the printer's job sent, and the results and the roster
// saved as an end would save them, when this run has something new for
// them; the program then goes on where it stands.
void KeepWorkOnRequest(ProgramState& s);

}  // namespace kamix
