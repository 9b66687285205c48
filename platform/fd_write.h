// Writing bytes to a file descriptor whole, however many write(2) calls it
// takes. Safe in a signal handler: it calls nothing but write(2) and keeps
// errno as it found it.
#pragma once

#include <string_view>

namespace kamix {

// True when every byte was written; false at the first error other than an
// interruption.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace kamix
