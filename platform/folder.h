// A folder that other accounts may write to, opened once and reached only
// through its descriptor: every file of it is opened relative to that
// descriptor without following a symbolic link, read only when it is a
// regular file, created with O_EXCL and its final mode, and moved into place
// by a rename or a link relative to the folder. A name in the folder is never
// opened twice nor changed by name (no chmod, no reopen), so swapping a link
// or a pipe in at a name between two steps gains nothing.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kamix {

// An open descriptor, closed with its last holder.
class OwnedFd {
public:
    OwnedFd() = default;
    explicit OwnedFd(int fd) : fd_(fd) {}
    ~OwnedFd();
    OwnedFd(OwnedFd&& other) noexcept;
    OwnedFd& operator=(OwnedFd&& other) noexcept;
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    int Get() const { return fd_; }
    int Release();
    bool Valid() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// A file created in the folder under a name nobody could guess.
struct NewFile {
    OwnedFd fd;
    std::string name;
};

class Folder {
public:
    Folder() = default;
    // Opens the folder; a symbolic link to a folder is followed here, once,
    // and never again inside it. 0 or an errno value.
    int Open(const std::filesystem::path& path);
    bool IsOpen() const { return fd_ != nullptr; }
    int Fd() const;

    // The names of the folder's entries ("." and ".." left out).
    std::vector<std::string> Names() const;
    // The entry's own status, a link not followed. 0 or an errno value.
    int Status(std::string_view name, struct stat& info) const;

    // Opens a regular file (O_RDONLY or O_RDWR in `access`): a link gives
    // ELOOP, and a directory, a pipe or a device EISDIR, without blocking
    // nor acting on a device. Fills `info` from the open file. The
    // descriptor, or -errno.
    int OpenRegular(std::string_view name, struct stat& info, int access = 0) const;

    // Creates `.<prefix>.<suffix>` with O_EXCL | O_NOFOLLOW and `mode`
    // (before the umask), the suffix from `nextSuffix` (RandomSuffix unless
    // a test plants files at the names it will choose); a name already taken
    // is replaced by another. 0 or an errno value.
    int CreateTemporary(std::string_view prefix, mode_t mode, NewFile& file,
                        const std::function<std::string()>& nextSuffix = {}) const;

    // Renames `from` over `to` (a link or a pipe at `to` is replaced, never
    // followed). 0 or an errno value.
    int Rename(std::string_view from, std::string_view to) const;
    // Gives the file `from` the name `to` only when no entry has that name
    // (EEXIST otherwise), then removes the name `from`. 0 or an errno value.
    int LinkNew(std::string_view from, std::string_view to) const;
    int Remove(std::string_view name) const;
    // The folder's entries reach the disk.
    void Sync() const;

private:
    std::shared_ptr<OwnedFd> fd_;
};

// Eight characters that nobody can guess, of one case only, so that a
// folder that ignores case (SMB) does not see two names as one.
std::string RandomSuffix();
constexpr size_t kRandomSuffixLength = 8;

}  // namespace kamix
