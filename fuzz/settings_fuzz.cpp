// INI.DAT: whatever the file holds, the settings are within their bounds
// (flags -1 or 0, the idle period 1..32767 seconds); the same values
// written as a teacher would write them read back the same.
#include <string>

#include "fuzz/fuzz_support.h"
#include "records/settings.h"

namespace kamix {
namespace {

bool IsFlag(int16_t v) {
    return v == kTrue || v == kFalse;
}

// The settings as a file of values, one per line; the destination quoted
// when it holds a separator or blanks at its ends.
std::string Written(const Settings& s) {
    std::string text = s.ColourMode ? "COULEUR" : "MONO";
    text += "\r\n240\r\n" + std::to_string(s.IdleDelay2) + "\r\n";
    text += s.MusicOn ? "MUSIQUE\r\n" : "SILENCE\r\n";
    text += s.MouseOn ? "SOURIS\r\n" : "CLAVIER\r\n";
    const std::string& d = s.PrinterDestination;
    if (!d.empty() && (d.find_first_of(",\r\n") != std::string::npos || d.front() == ' ' ||
                       d.front() == '\t' || d.back() == ' ' || d.back() == '\t')) {
        text += "\"" + s.PrinterDestination + "\"\r\n";
    } else {
        text += s.PrinterDestination + "\r\n";
    }
    return text;
}

}  // namespace
}  // namespace kamix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kamix;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ReadResult<Settings> read = ReadSettings(bytes);
    if (!read.ok()) {
        FUZZ_CHECK(read.error() == kFileInputPastEnd);
        return 0;
    }
    const Settings& s = *read;
    FUZZ_CHECK(IsFlag(s.ColourMode) && IsFlag(s.MusicOn) && IsFlag(s.MouseOn));
    FUZZ_CHECK(s.IdleDelay2 >= 1 && s.IdleDelay2 <= 32767);
    // A quoted value may hold anything but a quotation mark, line ends
    // included; any such destination is written back.
    const std::string& d = s.PrinterDestination;
    if (d.find('"') == std::string::npos) {
        const ReadResult<Settings> again = ReadSettings(Written(s));
        FUZZ_CHECK(again.ok());
        FUZZ_CHECK(again->ColourMode == s.ColourMode && again->IdleDelay2 == s.IdleDelay2 &&
                   again->MusicOn == s.MusicOn && again->MouseOn == s.MouseOn &&
                   again->PrinterDestination == d);
    }
    return 0;
}
