// Starting another program of the program's directory, as the launcher
// hands over to the main program.
#pragma once

#include <string_view>

#include "platform/files.h"

namespace kamix {

// Replaces the current process with the executable `name` of the files'
// directory (its name matched without regard to case), started with an
// argument vector and no shell. Returns only when it could not be started:
// an error number, 53 when there is no such program. A name with a path
// separator is refused as not found: only the directory's own programs run.
// Pre: whoever holds the terminal has given it back.
int StartProgram(const FileStore& files, std::string_view name);

}  // namespace kamix
