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

// The same file written a piece at a time, as its bytes are made: the
// temporary file beside it takes them, and Finish() puts it in place. Left
// unfinished, it is removed and the file stays as it was.
class OutputFile {
public:
    explicit OutputFile(std::filesystem::path path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    void Write(std::string_view bytes);
    // "" when written; otherwise why not, in French.
    std::string Finish();

private:
    std::filesystem::path path_, temporary_;
    int fd_ = -1;
    int err_ = 0;
};

// The reason for an errno value, in French.
std::string ReasonOf(int err);

}  // namespace kamix::cli
