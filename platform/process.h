// Starting another program of the program's directory, as the launcher
// hands over to the main program.
#pragma once

#include <filesystem>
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

// The directory that holds the running program's own executable (read from
// /proc/self/exe, so symbolic links are resolved); empty when it cannot be
// read. Programs that start one another look for each other there, not in
// the current directory, which holds the class's data and may be written by
// anyone who uses it.
std::filesystem::path OwnDirectory();

}  // namespace kamix
