/*
 * Moves eight names between PRENOM.DAT and Roster; a file of fewer than eight lines is dropped
 * whole, not topped up from the default names.
 */
#include "main/files/roster.h"

#include <string>

namespace kamix {
namespace {
constexpr const char* kDefaultRoster[8] = {"ORLANDIE", "GALVERIN", "MARVELIN", "AURELIANNE",
                                           "",         "",         "",         ""};
}

void LoadRoster(Globals& g) {
    const FileRead file = g.platform.Files().Read("PRENOM.DAT");
    const auto lines = file.ok() ? SplitLines(file.bytes) : std::vector<std::string>{};
    const bool complete = lines.size() >= 8;
    // Roster counts from 1, the lines and defaults from 0.
    for (size_t k = 1; k <= 8; ++k) g.Roster[k] = complete ? lines[k - 1] : kDefaultRoster[k - 1];
}

int SaveRoster(Globals& g) {
    std::string text;
    for (size_t k = 1; k <= 8; ++k) text += g.Roster[k] + "\r\n";
    return g.platform.Files().WriteAtomic("PRENOM.DAT", text);
}

}  // namespace kamix
