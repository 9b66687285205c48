// The settings file INI.DAT: colour or monochrome scheme, the idle period,
// music and mouse, and where printouts go. Missing or unreadable, it is
// written anew with the defaults, so that it can then be edited.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/flag.h"
#include "records/read_result.h"

namespace kamix {

// The first idle period is fixed, whatever the file says.
constexpr int16_t kIdleDelay1 = 120;

struct Settings {
    int16_t ColourMode = kTrue;
    int16_t IdleDelay2 = 3;
    int16_t MusicOn = kTrue;
    int16_t MouseOn = kTrue;
    std::string PrinterDestination;  // code page 437; "" the default print queue
};

// The file the program writes when there is none: the five default values.
inline constexpr std::string_view kDefaultSettingsFile =
    "COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nSOURIS\r\n";

// The five values and the optional sixth; kFileInputPastEnd when fewer than
// five values are there.
ReadResult<Settings> ReadSettings(std::string_view bytes);

// The settings of INI.DAT; when it cannot be read in full, the defaults, and
// the default file is written (a directory that cannot be written leaves the
// defaults in force). Never fails.
Settings LoadSettings(const FileStore& files);

}  // namespace kamix
