// A data file's source (data/*.txt: UTF-8, any line ends) in the form the
// program reads: code page 437, lines ended by CR LF. datconv makes the
// shipped files with it; the preview reads an edited source with it.
#pragma once

#include <string>
#include <string_view>

namespace kamix {

struct ConvertedSource {
    std::string bytes;    // code page 437, CR LF
    int badLine = 0;      // the line (from 1) of a character the code page lacks; 0: none
    std::string badChar;  // that character, UTF-8
    bool ok() const { return badLine == 0; }
};

// A byte-order mark at the start is dropped; the conversion stops at the
// first character that code page 437 lacks.
ConvertedSource ConvertSource(std::string_view utf8);

}  // namespace kamix
