// Small helpers for the program's texts and numbers: bytes of code page 437
// and the number forms of its messages and data files. Pure; every layer
// uses them.
#pragma once

#include <string>
#include <string_view>

namespace kamix {

// The number form of messages, of the printer and of the results file: a
// blank before a number that is not negative, "-" before a negative one.
std::string NumberForm(long n);

// To the nearest integer, a half going to the even neighbour; a value past
// the range of a long gives the nearest end of it, NaN gives 0.
long RoundHalfEven(double x);

// ASCII case changes; other bytes (the accented letters) stay as they are.
// Every case change and case-blind comparison of the program goes through
// these.
constexpr char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
constexpr char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);
// Equal without regard to ASCII case ("ANNE.BIL" and "anne.bil").
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The value of a text converted as a decimal number from its start, as the
// data files' numbers are read: blanks first are skipped, an optional sign
// and digits with an optional fraction; no number gives 0. The value is
// rounded to the nearest whole number.
double LeadingNumber(std::string_view text);

// `text` placed into `line` from 1-based column `col`, each character
// replacing the one under it, cut at the end of the line.
void PlaceText(std::string& line, int col, std::string_view text);

}  // namespace kamix
