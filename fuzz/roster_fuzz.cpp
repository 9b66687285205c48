// PRENOM.DAT: a roster read has eight names and no line end in any; what
// is written reads back the same; a name added keeps eight places and is
// found in them.
#include <string>

#include "fuzz/fuzz_support.h"
#include "records/roster.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kamix;
    fuzz::Input input(data, size);
    const size_t nameLength = input.Byte() % 20;
    const std::string name(input.Tail(nameLength));
    const ReadResult<Roster> read = ReadRoster(input.Rest());
    if (!read.ok()) {
        FUZZ_CHECK(read.error() == kFileInputPastEnd);
        return 0;
    }
    Roster roster = *read;
    FUZZ_CHECK(roster[0].empty() && roster[9].empty());
    for (size_t k = 1; k <= 8; ++k) {
        FUZZ_CHECK(roster[k].find_first_of("\r\n\x1A") == std::string::npos);
    }
    const ReadResult<Roster> again = ReadRoster(RosterFileText(roster));
    FUZZ_CHECK(again.ok() && *again == roster);
    const Roster before = roster;
    AddToRoster(roster, name);
    FUZZ_CHECK(roster[0].empty() && roster[9].empty());
    bool found = false;
    for (size_t k = 1; k <= 8; ++k) found = found || roster[k] == name;
    FUZZ_CHECK(found);
    if (roster != before) {
        FUZZ_CHECK(roster[1] == name);
        for (size_t k = 2; k <= 8; ++k) FUZZ_CHECK(roster[k] == before[k - 1]);
    }
    return 0;
}
