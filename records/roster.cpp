#include "records/roster.h"

namespace kamix {
namespace {

ReadResult<Roster> ReadRosterFile(const FileStore& files) {
    return ReadFile(files, kRosterFile, kSmallFileLimit, ReadRoster);
}

}  // namespace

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
    const ReadResult<Roster> read = ReadRosterFile(files);
    return read.ok() ? *read : DefaultRoster();
}

int SaveRoster(const FileStore& files, Roster& roster, std::vector<std::string>& additions) {
    const ReadResult<Roster> read = ReadRosterFile(files);
    if (!read.ok() && !ContentsLost(read.error())) return read.error();
    Roster now = read.ok() ? *read : DefaultRoster();
    for (const auto& name : additions) AddToRoster(now, name);
    files.RemoveLeftTemporaries(kRosterFile);
    if (const int error = files.WriteAtomic(kRosterFile, RosterFileText(now))) return error;
    roster = now;
    additions.clear();
    return kFileOk;
}

}  // namespace kamix
