// Checks of the text file TXT.DAT: every line in its role (length in its
// place, mark-up only where a writer honours it, the lines that must stay
// empty), the dialogs and menus built from its lines, the menu hot keys and
// the twenty tunes.
#pragma once

#include <string>
#include <vector>

#include "tools/check/faults.h"

namespace kamix::check {

struct TuneLength {
    int line = 0;
    double seconds = 0;
    int notes = 0;
};

// `bytes` is the file as shipped (code page 437, CR LF). Adds a fault per
// problem found; returns the tunes' lengths for the summary.
std::vector<TuneLength> CheckTextFile(const std::string& name, const std::string& bytes,
                                      Faults& faults);

// The longest tune the checker accepts, in seconds.
constexpr double kLongestTune = 2.0;

}  // namespace kamix::check
