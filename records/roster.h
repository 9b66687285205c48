// The roster PRENOM.DAT: up to eight first names, the most recently added
// pupils first.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "records/read_result.h"

namespace kamix {

inline constexpr const char* kRosterFile = "PRENOM.DAT";

// Names in elements 1..8; "" for a free place.
using Roster = std::array<std::string, 10>;

// The roster a class starts with.
Roster DefaultRoster();

// The names of the file's first eight lines; a shorter file leaves the
// places past its last line free. Lines past the eighth are not read.
ReadResult<Roster> ReadRoster(std::string_view bytes);

// Names 1..8, one per line, each ended by CR LF.
std::string RosterFileText(const Roster& roster);

// A typed name joins the roster at its top unless it is there already; the
// eighth name makes room.
void AddToRoster(Roster& roster, const std::string& name);

// The roster of PRENOM.DAT; without the file, or when it cannot be read,
// the default roster. Never fails.
Roster LoadRoster(const FileStore& files);

// Writes the roster of the file as it is now (another program may have
// added names since it was loaded) with `additions`, the names typed in this
// run, added to it by the roster rule in the order they were typed. Then
// `roster` holds what was written and `additions` is empty. Returns 0 or an
// error number (`roster` and `additions` as they were). A file whose names
// were not all read (longer than eight lines, or too large to be a roster)
// is first kept as PRENOM.BAK. Pre: the folder's lock is held.
int SaveRoster(const FileStore& files, Roster& roster, std::vector<std::string>& additions);

}  // namespace kamix
