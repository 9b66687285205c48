/*
 * Decodes a source's UTF-8 line by line into code page 437 bytes, ends every line with CR LF, and
 * stops at the first character it cannot place.
 */
#include "tools/data_source.h"

#include "platform/cp437.h"
#include "platform/files.h"

namespace kamix {

ConvertedSource ConvertSource(std::string_view text) {
    ConvertedSource out;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark
    const auto lines = SplitLines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string_view rest = lines[n];
        while (!rest.empty()) {
            char32_t cp = 0;
            size_t used = DecodeUtf8(rest, cp);
            // Bytes that do not decode count as U+FFFD, which the test below refuses, so a
            // malformed source also ends with its line number.
            if (used == 0) used = rest.size(), cp = U'\uFFFD';
            const int byte = Cp437FromCodePoint(cp);
            if (byte < 0 || cp == U'\uFFFD') {
                out.badLine = static_cast<int>(n) + 1;
                AppendUtf8(out.badChar, cp);
                return out;
            }
            out.bytes += static_cast<char>(byte);
            rest.remove_prefix(used);
        }
        out.bytes += "\r\n";
    }
    return out;
}

}  // namespace kamix
