#include "records/settings.h"

#include <algorithm>
#include <array>

#include "platform/text.h"
#include "records/data_reader.h"

namespace kamix {
namespace {

int16_t FlagFromFirstLetter(const std::string& value, char letter) {
    return Flag(!value.empty() && AsciiUpper(value[0]) == letter);
}

}  // namespace

ReadResult<Settings> ReadSettings(std::string_view bytes) {
    DataReader reader{std::string(bytes)};
    std::array<std::string, 5> values;
    for (auto& value : values) {
        auto field = reader.ReadValue();
        if (!field) return kFileInputPastEnd;
        value = std::move(*field);
    }
    Settings s;
    s.ColourMode = FlagFromFirstLetter(values[0], 'C');
    // The second value is read and not used: the first idle period is fixed.
    const double delay = LeadingNumber(values[2]);
    s.IdleDelay2 = static_cast<int16_t>(std::clamp(delay, 1.0, 32767.0));
    s.MusicOn = FlagFromFirstLetter(values[3], 'M');
    s.MouseOn = FlagFromFirstLetter(values[4], 'S');
    // An optional sixth value names where printouts go.
    s.PrinterDestination = reader.ReadValue().value_or("");
    return s;
}

Settings LoadSettings(const FileStore& files) {
    const ReadResult<Settings> read = ReadFile(files, "INI.DAT", kSmallFileLimit, ReadSettings);
    if (read.ok()) return *read;
    // A directory that cannot be written leaves the defaults in force.
    files.WriteAtomic("INI.DAT", kDefaultSettingsFile);
    return Settings{};
}

}  // namespace kamix
