// Files in the program's directory (the current directory of a real run, a
// scratch directory in tests). Names are matched without regard to case, as
// on the system the data files come from, so "ANNE.BIL" and "anne.bil" are
// one file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kamix {

// Error numbers as the program reports them.
enum FileError : int {
    kFileOk = 0,
    kFileBadData = 13,  // a value its record cannot hold
    kFileDeviceError = 57,
    kFileNotFound = 53,
    kFileInputPastEnd = 62,
    kFileDiskFull = 61,
    kFilePermissionDenied = 70,
    kFileDiskNotReady = 71,
    kFilePathAccess = 75,
};

struct FileRead {
    std::string bytes;
    int error = kFileOk;
    bool ok() const { return error == kFileOk; }
};

// Splits text into lines ended by CR LF (a lone LF or CR also ends a line); a
// last line without an ending counts; a Ctrl+Z ends the text, as in the text
// files of the time.
std::vector<std::string> SplitLines(std::string_view text);

class FileStore {
public:
    explicit FileStore(std::filesystem::path dir = ".");

    const std::filesystem::path& Dir() const { return dir_; }

    // The path of the directory entry whose name equals `name` without regard
    // to case; the exact-case path when there is none. Pre: `name` is a plain
    // file name (callers never pass a separator).
    std::filesystem::path Resolve(std::string_view name) const;

    bool Exists(std::string_view name) const;
    FileRead Read(std::string_view name) const;

    // Writes the whole file so that an interruption leaves either the old file
    // or the new one: a temporary file in the same directory, flushed, then
    // renamed over the old one. Returns 0 or an error number.
    int WriteAtomic(std::string_view name, std::string_view bytes) const;

    // Copies a file beside itself under another name (atomically too).
    int Copy(std::string_view from, std::string_view to) const;

private:
    std::filesystem::path dir_;
};

// The error number for an errno value.
int FileErrorFromErrno(int err);

}  // namespace kamix
