// Reading the program's text data files the way they were written to be
// read: whole lines, and fields. A field runs to the next comma or line end,
// without its surrounding blanks; a field that starts with a quotation mark
// runs to the closing one, so it may hold commas.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kamix {

class DataReader {
public:
    explicit DataReader(std::string bytes);

    // True when nothing but the end of the text is left.
    bool AtEnd() const { return pos_ >= text_.size(); }

    // The next whole line, blanks, commas and quotation marks included;
    // empty when the text has ended (input past end).
    std::optional<std::string> ReadLine();

    // The next field; empty when the text has ended before one. Line ends
    // before a field are skipped, so blank lines between a file's parts
    // are nothing.
    std::optional<std::string> ReadField();

    // The next value of a file of values separated by commas or line ends
    // alike: a field, except that an empty or blank line is an empty value.
    std::optional<std::string> ReadValue();

private:
    // The field that starts at pos_ (its leading blanks skipped).
    std::string FieldHere();
    void SkipLineEnd();

    std::string text_;
    size_t pos_ = 0;
};

}  // namespace kamix
