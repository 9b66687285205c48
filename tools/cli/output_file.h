// The files a teacher's tool writes where the teacher says: the whole file or
// nothing (a temporary file beside it, renamed over it), with a French
// reason when it cannot be written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kamix::cli {

// "" when written; otherwise why not, in French.
std::string WriteOutputFile(const std::filesystem::path& path, std::string_view bytes);

// The reason for an errno value, in French.
std::string ReasonOf(int err);

}  // namespace kamix::cli
