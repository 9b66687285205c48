/*
 * Converts between code page 437 bytes and Unicode by searching two glyph tables, whose positions
 * are the byte values. Text coming in is decoded one UTF-8 sequence at a time, and each code point
 * then tries its own byte, its plain form and last the replacement character. Text going out takes
 * the glyph of each byte from 128 up and encodes it. The tables are constant and no state is kept
 * between calls, so the functions can be called in any order.
 */
#include "platform/cp437.h"

#include <array>

namespace kamix {
namespace {

// Glyphs of bytes 0..31, then 127.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};
constexpr char32_t kGlyph127 = U'\u2302';

// Bytes 128..255.
constexpr std::array<char32_t, 128> kHighGlyphs = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',     U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä',
    U'Å', U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û',     U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥',
    U'₧', U'ƒ', U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ',     U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼',
    U'¡', U'«', U'»', U'░', U'▒', U'▓', U'│', U'┤',     U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗',
    U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├',     U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩',
    U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥',     U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘',
    U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'α', U'ß',     U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ',
    U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩', U'≡',     U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',
    U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0'};

}  // namespace

char32_t Cp437Glyph(uint8_t byte) {
    // The low table ends at 31 and the high one starts at 128, so 127 needs a test of its own and
    // the rest of ASCII is its own glyph.
    if (byte < 32) return kLowGlyphs[byte];
    if (byte == 127) return kGlyph127;
    if (byte < 128) return byte;
    return kHighGlyphs[byte - 128];
}

int Cp437FromCodePoint(char32_t cp) {
    // ASCII comes first, so a control such as a line feed keeps its value instead of being looked
    // up as a screen symbol.
    if (cp < 128) return static_cast<int>(cp);
    if (cp == kGlyph127) return 127;
    for (size_t i = 0; i < kHighGlyphs.size(); ++i) {
        // The position gives the byte: é stands at index 2, so it returns 130.
        if (kHighGlyphs[i] == cp) return static_cast<int>(128 + i);
    }
    // Index 0 is skipped because its glyph is a blank, which has already returned as 32 above.
    for (size_t i = 1; i < kLowGlyphs.size(); ++i) {
        if (kLowGlyphs[i] == cp) return static_cast<int>(i);
    }
    return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // The first byte carries the high bits and each later one six more: é (U+00E9) becomes C3
        // A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The first byte tells the length and gives the top bits; each continuation byte then adds six. C3
// A9 starts with 3, and (3 << 6) | 0x29 is 0xE9, with 2 bytes used. Only empty or cut-off input
// returns 0, so a loop over the text must stop on 0 or it would never advance.
size_t DecodeUtf8(std::string_view in, char32_t& cp) {
    if (in.empty()) return 0;
    const auto b0 = static_cast<uint8_t>(in[0]);
    size_t len = 0;
    char32_t value = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        value = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        value = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        value = b0 & 0x07;
    } else {
        // A continuation byte without a lead, or a byte from F8 up, cannot start a sequence.
        cp = U'\uFFFD';
        return 1;
    }
    for (size_t i = 1; i < len; ++i) {
        if (i >= in.size()) return 0;
        const auto b = static_cast<uint8_t>(in[i]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is used up, so the byte that broke the sequence is decoded afresh
            // and an ordinary letter after a bad byte is not lost.
            cp = U'\uFFFD';
            return 1;
        }
        value = (value << 6) | (b & 0x3F);
    }
    cp = value;
    return len;
}

std::string Cp437FromUtf8(std::string_view utf8, char missing) {
    std::string out;
    // The result is never longer than the input: even the three dots replace a character of three
    // bytes.
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t cp = 0;
        size_t used = DecodeUtf8(utf8, cp);
        if (used == 0) {  // a truncated sequence at the end
            out += missing;
            break;
        }
        utf8.remove_prefix(used);
        // An invalid byte arrives here as U+FFFD, which has neither a byte nor a plain form, so it
        // ends as `missing`.
        if (const int b = Cp437FromCodePoint(cp); b >= 0) {
            out += static_cast<char>(b);
        } else if (const std::string_view plain = PlainFormOf(cp); !plain.empty()) {
            out += plain;
        } else {
            out += missing;
        }
    }
    return out;
}

namespace {

// Valid UTF-8 with at least one character of more than one byte: plain ASCII
// is the same in both forms, and code page 437 text is almost never valid
// UTF-8 (its accented letters are lone continuation bytes).
bool IsMultiByteUtf8(std::string_view bytes) {
    bool multiByte = false;
    while (!bytes.empty()) {
        char32_t cp = 0;
        const size_t used = DecodeUtf8(bytes, cp);
        // A real U+FFFD in the text takes three bytes, so a length of 1 tells an invalid byte from
        // it. In code page 437, é is the byte 0x82, which fails here.
        if (used == 0 || (used == 1 && cp == U'\uFFFD')) return false;
        multiByte = multiByte || used > 1;
        bytes.remove_prefix(used);
    }
    return multiByte;
}

}  // namespace

std::string Cp437FromDataFile(std::string_view bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // The mark settles the matter: the rest is converted even when it is all ASCII or holds
    // invalid bytes.
    if (bytes.starts_with(kByteOrderMark))
        return Cp437FromUtf8(bytes.substr(kByteOrderMark.size()));
    // One invalid or cut-off sequence anywhere keeps the whole file byte for byte; a file is never
    // converted in part.
    return IsMultiByteUtf8(bytes) ? Cp437FromUtf8(bytes) : std::string(bytes);
}

std::string Utf8FromCp437(std::string_view cp437) {
    std::string out;
    // A first guess, not a limit: a box character such as ─ takes three bytes.
    out.reserve(cp437.size() * 2);
    for (char c : cp437) {
        const auto b = static_cast<uint8_t>(c);
        // Cp437Glyph is not asked for these bytes, since it would turn a line feed (10) into the
        // symbol ◙.
        if (b < 128) {
            out += c;
        } else {
            AppendUtf8(out, Cp437Glyph(b));
        }
    }
    return out;
}

// Takes a code page byte, not a code point: 130 (é) gives E. An unaccented letter also gives 0, so
// the caller has to handle those itself.
char PlainCapitalOf(uint8_t byte) {
    struct Plain {
        uint8_t accented;
        char plain;
    };
    static constexpr Plain kPlain[] = {
        // The small letters of French, then its capitals that the code page has.
        {130, 'E'},
        {138, 'E'},
        {136, 'E'},
        {137, 'E'},
        {133, 'A'},
        {131, 'A'},
        {147, 'O'},
        {140, 'I'},
        {139, 'I'},
        {151, 'U'},
        {150, 'U'},
        {129, 'U'},
        {152, 'Y'},
        {135, 'C'},
        {144, 'E'},
        {128, 'C'},
        {154, 'U'},
        // The other letters of the code page that names of other languages hold.
        {132, 'A'},
        {134, 'A'},
        {142, 'A'},
        {143, 'A'},
        {160, 'A'},
        {141, 'I'},
        {161, 'I'},
        {148, 'O'},
        {149, 'O'},
        {153, 'O'},
        {162, 'O'},
        {163, 'U'},
        {164, 'N'},
        {165, 'N'}};
    for (const auto& p : kPlain) {
        if (p.accented == byte) return p.plain;
    }
    return 0;
}

// The views point at string literals, so they stay valid after the call. Letters the code page
// has, such as É, are not in the table and give an empty view; callers look for the byte first.
std::string_view PlainFormOf(char32_t cp) {
    struct Plain {
        char32_t cp;
        std::string_view plain;
    };
    static constexpr Plain kPlain[] = {
        {U'\u00C0', "A"},   {U'\u00C1', "A"},  {U'\u00C2', "A"}, {U'\u00C3', "A"},
        {U'\u00C8', "E"},   {U'\u00CA', "E"},  {U'\u00CB', "E"}, {U'\u00CC', "I"},
        {U'\u00CD', "I"},   {U'\u00CE', "I"},  {U'\u00CF', "I"}, {U'\u00D0', "D"},
        {U'\u00D2', "O"},   {U'\u00D3', "O"},  {U'\u00D4', "O"}, {U'\u00D5', "O"},
        {U'\u00D8', "O"},   {U'\u00D9', "U"},  {U'\u00DA', "U"}, {U'\u00DB', "U"},
        {U'\u00DD', "Y"},   {U'\u0178', "Y"},  {U'\u00E3', "a"}, {U'\u00F0', "d"},
        {U'\u00F5', "o"},   {U'\u00F8', "o"},  {U'\u00FD', "y"}, {U'\u0152', "OE"},
        {U'\u0153', "oe"},  {U'\u2018', "'"},  {U'\u2019', "'"}, {U'\u201C', "\""},
        {U'\u201D', "\""},  {U'\u201E', "\""}, {U'\u2013', "-"}, {U'\u2014', "-"},
        {U'\u2026', "..."}, {U'\u2009', " "},  {U'\u202F', " "}};
    for (const auto& p : kPlain) {
        if (p.cp == cp) return p.plain;
    }
    return {};
}

int Cp437KeyFromCodePoint(char32_t cp) {
    if (const int byte = Cp437FromCodePoint(cp); byte >= 0) return byte;
    const std::string_view plain = PlainFormOf(cp);
    // A key is one byte, so Œ, whose plain form is OE, gives -1, while È gives 69. The cast keeps
    // the result from being negative for a found character.
    return plain.size() == 1 ? static_cast<uint8_t>(plain[0]) : -1;
}

}  // namespace kamix
