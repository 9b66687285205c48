// Code page 437 meets Unicode here and nowhere else. Inside the program every
// string is code page 437 bytes; the terminal, the keyboard, the printer and
// the data-file tools convert at the edge with these functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kamix {

// The glyph that the text screen shows for a byte: 0 shows as a blank, 1..31
// and 127 as the symbols of the screen font, 128..255 as the letters and box
// characters of the code page.
char32_t Cp437Glyph(uint8_t byte);

// The byte for a code point, or -1 when the code page has none. ASCII maps to
// itself (controls included); the screen-font symbols of 1..31 and 127 map
// back to their bytes.
int Cp437FromCodePoint(char32_t cp);

// The plain form of a letter or mark that the code page lacks: a capital
// with its accent (À, È, Ô ...) gives its plain letter, Œ gives "OE", the
// typographer's marks (’ “ ” – … and the narrow spaces) their plain forms.
// Empty for any other code point.
std::string_view PlainFormOf(char32_t cp);

// The byte a typed character gives: its own, else its plain form when that
// is one character (a typed È gives E); -1 when there is none.
int Cp437KeyFromCodePoint(char32_t cp);

// UTF-8 text to code page 437 bytes. Code points the code page lacks become
// their plain form (PlainFormOf), else `missing` (default '?'). Invalid
// UTF-8 bytes also become `missing`.
std::string Cp437FromUtf8(std::string_view utf8, char missing = '?');

// A data file's bytes as the program reads them, in code page 437. A file
// that is valid UTF-8 and holds characters of more than one byte (as a
// current editor saves it) is converted, a leading byte-order mark dropped;
// any other file is taken as code page 437, the program's own form.
std::string Cp437FromDataFile(std::string_view bytes);

// Code page 437 bytes to UTF-8. Bytes below 128 stay as they are; the others
// become their glyphs.
std::string Utf8FromCp437(std::string_view cp437);

// Shorthand for literal French text written in UTF-8 in the source.
inline std::string Cp437(std::string_view utf8) {
    return Cp437FromUtf8(utf8);
}

// The plain capital that a typed name gives for an accented letter: the
// small letters of French (é è ê ë à â ô î ï ù û ü ÿ ç give E E E E A A O I I
// U U U Y C), the capitals of the code page (É Ç Ü, and Ä Ö ...), and the
// other accented letters it has (á ñ ö ...); 0 for any other byte.
char PlainCapitalOf(uint8_t byte);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t cp);

// Decodes one UTF-8 sequence at the start of `in`. Returns the number of bytes
// used (0 when `in` holds only the start of a sequence) and stores the code
// point, or U+FFFD for an invalid byte (then 1 byte is used).
size_t DecodeUtf8(std::string_view in, char32_t& cp);

}  // namespace kamix
