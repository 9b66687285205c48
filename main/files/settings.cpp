#include "main/files/settings.h"

#include <algorithm>
#include <array>
#include <string>

#include "main/files/data_reader.h"
#include "toolkit/text.h"

namespace kamix {
namespace {

constexpr std::string_view kDefaultFile = "COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nSOURIS\r\n";

int16_t FlagFromFirstLetter(const std::string& value, char letter) {
    return (!value.empty() && AsciiUpper(value[0]) == letter) ? kTrue : kFalse;
}

}  // namespace

void LoadSettings(Globals& g) {
    const FileRead file = g.platform.Files().Read("INI.DAT");
    std::array<std::string, 5> values;
    bool complete = file.ok();
    DataReader reader(file.bytes);
    if (complete) {
        for (auto& value : values) {
            auto field = reader.ReadField();
            if (!field) {
                complete = false;
                break;
            }
            value = *field;
        }
    }
    if (complete) {
        g.ColourMode = FlagFromFirstLetter(values[0], 'C');
        // The second value is read and not used: the first idle period is fixed.
        const double delay = LeadingNumber(values[2]);
        g.IdleDelay2 = static_cast<int16_t>(std::clamp(delay, 1.0, 32767.0));
        g.MusicOn = FlagFromFirstLetter(values[3], 'M');
        g.MouseOn = FlagFromFirstLetter(values[4], 'S');
        // An optional sixth value names where printouts go.
        g.PrinterDestination = reader.ReadField().value_or("");
    } else {
        g.ColourMode = kTrue;
        g.IdleDelay2 = 3;
        g.MusicOn = kTrue;
        g.MouseOn = kTrue;
        g.PrinterDestination.clear();
        // A directory that cannot be written leaves the defaults in force.
        g.platform.Files().WriteAtomic("INI.DAT", kDefaultFile);
    }
    g.MusicSaved = g.MusicOn;
    g.IdleDelay1 = 120;
}

}  // namespace kamix
