// Files in the program's directory (the current directory of a real run, a
// scratch directory in tests). Names are matched without regard to case, so
// that "ANNE.BIL" and "anne.bil" are one file: teachers copy and edit the
// data files on systems that do not keep case.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folder.h"

namespace kamix {

// Error numbers as the program reports them.
enum FileError : int {
    kFileOk = 0,
    kFileTooLarge = 7,  // larger than any file of its kind can be
    kFileBadData = 13,  // a value its record cannot hold
    kFileDeviceError = 57,
    kFileNotFound = 53,
    kFileInputPastEnd = 62,
    kFileDiskFull = 61,
    kFilePermissionDenied = 70,
    kFileLockHeld = 69,  // the folder's lock, held by another program past the patience
    kFileDiskNotReady = 71,
    kFilePathAccess = 75,  // a directory, a pipe or a device where a file was looked for
};

struct FileRead {
    std::string bytes;
    int error = kFileOk;
    bool ok() const { return error == kFileOk; }
};

// Splits text into lines ended by CR LF (a lone LF or CR also ends a line); a
// last line without an ending counts; a Ctrl+Z ends the text, so that what
// an editor leaves after one is not read as lines.
std::vector<std::string> SplitLines(std::string_view text);

// The class folder's lock, held while it lives (see FileStore::Lock).
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    friend class FileStore;
    int fd_ = -1;
};

// How a name is matched to the folder's entries: without regard to case, as
// the program's files are, or exactly as written.
enum class NameMatch { kAnyCase, kExact };

class FileStore {
public:
    // The lock file of a class folder; it is created once and never removed.
    static constexpr const char* kLockFile = "KAMIX.LCK";
    // How long a save waits for another program's lock.
    static constexpr double kLockPatience = 10.0;

    explicit FileStore(std::filesystem::path dir = ".", double lockPatience = kLockPatience);

    const std::filesystem::path& Dir() const { return dir_; }

    // The path of the directory entry whose name equals `name` without regard
    // to case; the exact-case path when there is none. Pre: `name` is a plain
    // file name (callers never pass a separator).
    std::filesystem::path Resolve(std::string_view name) const;

    // The names of the directory entries whose names equal `name` without
    // regard to case, the one modified last first.
    std::vector<std::string> Variants(std::string_view name) const;

    bool Exists(std::string_view name) const;

    // The names of the folder's entries.
    std::vector<std::string> Names() const;

    // Removes a file of the folder. Returns 0 or an error number.
    int Remove(std::string_view name) const;

    // The same folder, with another patience for its lock.
    FileStore WithLockPatience(double seconds) const;

    // The bytes of a regular file of at most `limit` bytes. A directory, a
    // pipe or a device is never opened for reading (kFilePathAccess), so
    // neither blocks nor floods the program; a larger file gives
    // kFileTooLarge.
    FileRead Read(std::string_view name, size_t limit) const;

    // The bytes of a regular file of any size, given to `piece` a few
    // kilobytes at a time, so that a long file takes no more memory than a
    // short one; a directory, a pipe or a device is never read
    // (kFilePathAccess). Returns 0 or an error number.
    int ReadInPieces(std::string_view name,
                     const std::function<void(std::string_view)>& piece) const;

    // Writes the whole file so that an interruption leaves either the old file
    // or the new one: a temporary file of a name nobody can guess, created in
    // the same directory (never through a link planted there), flushed, then
    // renamed over the old one; removed on any failure. Returns 0 or an error
    // number.
    int WriteAtomic(std::string_view name, std::string_view bytes) const;

    // Removes the temporary files that writes of `name` left when they were
    // killed before they could remove them. Pre: the folder's lock is held,
    // and every write of `name` takes it (no other write is under way).
    void RemoveLeftTemporaries(std::string_view name) const;

    // Adds `bytes` at the end of a file of the directory, creating it with
    // `start` first when it is missing or empty. A last line left without its
    // line end (a write cut short) is ended first, so that the new lines stay
    // whole. The file is created with the folder's write permissions for the
    // group and the others (every pupil adds to it), never through a link.
    // Returns 0 or an error number. Pre: the folder's lock is held.
    int Append(std::string_view name, std::string_view start, std::string_view bytes,
               NameMatch match = NameMatch::kAnyCase) const;

    // Renames a file of the directory; `to` replaces a file of that name
    // (matched without regard to case). Returns 0 or an error number.
    int Rename(std::string_view from, std::string_view to) const;

    // Takes the folder's lock: an open-file-description lock on kLockFile,
    // which network file systems (NFS, SMB) pass on to the other machines
    // that share the folder. The lock file is made whole under a private
    // name and linked into place; one that is not a regular file (a link, a
    // pipe, a folder) is never used (kFilePathAccess). While another program
    // holds it, tries again after a millisecond, then after longer and
    // longer waits of a few milliseconds, for up to the store's patience;
    // then gives kFileLockHeld. Returns 0 (and `lock` holds it) or an error
    // number. On a file system that has no locks at all, returns 0 with
    // `lock` not held: the save goes on unlocked rather than never.
    int Lock(FolderLock& lock) const;

private:
    // The folder, opened once; null when it cannot be opened.
    const Folder* Opened() const;
    // The name of the entry that equals `name` without regard to case; `name`
    // itself when there is none.
    std::string EntryName(std::string_view name) const;

    std::filesystem::path dir_;
    double lockPatience_;
    mutable Folder folder_;
};

// The atomic write of FileStore::WriteAtomic into `target`, with the
// temporary file named `.<target name>.<suffix>`, a new suffix from
// `nextSuffix` for each name already taken. Tests plant files at the names
// it will choose.
int WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                    const std::function<std::string()>& nextSuffix);

// The user's own folder for what could not be saved into the class folder
// `classFolder` (a results file, a roster change): $XDG_STATE_HOME/kamix,
// else ~/.local/state/kamix, then a folder of its own for each class folder,
// private to the user (0700); with `create`, made when it is missing, with
// DOSSIER.TXT, the class folder's path, for whoever looks into it. Nothing
// when there is no such folder (and it cannot be made), or it is not the
// user's own.
std::optional<FileStore> OpenKeptAside(const FileStore& classFolder, bool create);

// The error number for an errno value.
int FileErrorFromErrno(int err);

}  // namespace kamix
