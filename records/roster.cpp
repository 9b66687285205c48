#include "records/roster.h"

#include <algorithm>

#include "platform/cp437.h"

namespace kamix {
namespace {

constexpr const char* kRosterBackup = "PRENOM.BAK";

ReadResult<Roster> ReadRosterFile(const FileStore& files) {
    return ReadFile(files, kRosterFile, kSmallFileLimit, ReadRoster);
}

// A name on a line past the eighth, which the roster does not hold.
bool HasNamesPastTheEighth(std::string_view bytes) {
    const auto lines = SplitLines(bytes);
    return std::any_of(lines.begin() + std::min<ptrdiff_t>(8, std::ssize(lines)), lines.end(),
                       [](const std::string& line) { return !line.empty(); });
}

// A file written by hand whose names the save would replace without having
// read them all: too large to be a roster, or longer than eight lines.
bool NamesUnread(const FileRead& file) {
    return file.error == kFileTooLarge || (file.ok() && HasNamesPastTheEighth(file.bytes));
}

}  // namespace

Roster DefaultRoster() {
    return {"", "ORLANDIE", "GALVERIN", "MARVELIN", "AURELIANNE", "", "", "", "", ""};
}

ReadResult<Roster> ReadRoster(std::string_view bytes) {
    const auto lines = SplitLines(bytes);
    Roster roster;
    for (size_t k = 1; k <= 8 && k <= lines.size(); ++k) roster[k] = lines[k - 1];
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
    FileRead file = files.Read(kRosterFile, kSmallFileLimit);
    if (!file.ok() && !ContentsLost(file.error)) return file.error;
    file.bytes = Cp437FromDataFile(file.bytes);
    Roster now = file.ok() ? *ReadRoster(file.bytes) : DefaultRoster();
    if (NamesUnread(file)) {
        // The teacher's file is kept, as it was, before it is replaced.
        if (const int error = files.Rename(kRosterFile, kRosterBackup)) return error;
    }
    for (const auto& name : additions) AddToRoster(now, name);
    files.RemoveLeftTemporaries(kRosterFile);
    if (const int error = files.WriteAtomic(kRosterFile, RosterFileText(now))) return error;
    roster = now;
    additions.clear();
    return kFileOk;
}

}  // namespace kamix
