/*
 * Turns the lines of the text file into a bank numbered from 1.
 */
#include "records/text_bank.h"

#include "platform/files.h"

namespace kamix {

TextBank ReadTextBank(std::string_view bytes) {
    TextBank bank;
    const auto lines = SplitLines(bytes);
    for (int n = 1; n <= TextBank::kLines && n <= static_cast<int>(lines.size()); ++n) {
        bank.Line(n) = lines[static_cast<size_t>(n - 1)];
    }
    return bank;
}

ReadResult<TextBank> LoadTextBank(const FileStore& files) {
    // The lambda only puts the bank, which has no failure case of its own, into a ReadResult.
    return ReadFile(
        files, "TXT.DAT", kTextFileLimit,
        [](std::string_view bytes) -> ReadResult<TextBank> { return ReadTextBank(bytes); });
}

}  // namespace kamix
