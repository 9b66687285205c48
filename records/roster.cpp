#include "records/roster.h"

namespace kamix {

Roster DefaultRoster() {
    return {"", "ORLANDIE", "GALVERIN", "MARVELIN", "AURELIANNE", "", "", "", "", ""};
}

ReadResult<Roster> ReadRoster(std::string_view bytes) {
    const auto lines = SplitLines(bytes);
    if (lines.size() < 8) return kFileInputPastEnd;
    Roster roster;
    for (size_t k = 1; k <= 8; ++k) roster[k] = lines[k - 1];
    return roster;
}

std::string RosterFileText(const Roster& roster) {
    std::string text;
    for (size_t k = 1; k <= 8; ++k) text += roster[k] + "\r\n";
    return text;
}

void AddToRoster(Roster& roster, const std::string& name) {
    for (size_t k = 1; k <= 8; ++k) {
        if (roster[k] == name) return;
    }
    for (size_t k = 8; k >= 2; --k) roster[k] = roster[k - 1];
    roster[1] = name;
}

Roster LoadRoster(const FileStore& files) {
    const ReadResult<Roster> read = ReadFile(files, "PRENOM.DAT", ReadRoster);
    return read.ok() ? *read : DefaultRoster();
}

int SaveRoster(const FileStore& files, const Roster& roster) {
    return files.WriteAtomic("PRENOM.DAT", RosterFileText(roster));
}

}  // namespace kamix
