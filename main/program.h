// The main program KAMIX1: start-up, the places of its flow, the common
// ending.
#pragma once

#include "main/places.h"
#include "main/program_state.h"
#include "platform/platform.h"

namespace kamix {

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

}  // namespace kamix
