// The files of the class folder (the program's directory in a real run, a
// scratch directory in tests), whatever keeps them. Names are matched
// without regard to case, so that "ANNE.BIL" and "anne.bil" are one file:
// teachers copy and edit the data files on systems that do not keep case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // What a store keeps while its lock is held; destroying it lets the
    // next program in.
    class Hold {
    public:
        virtual ~Hold() = default;
    };

    FolderLock() = default;
    explicit FolderLock(std::unique_ptr<Hold> hold) : hold_(std::move(hold)) {}
    bool Held() const { return hold_ != nullptr; }

private:
    std::unique_ptr<Hold> hold_;
};

// How a name is matched to the folder's entries: without regard to case, as
// the program's files are, or exactly as written.
enum class NameMatch { kAnyCase, kExact };

// An entry of a store, as its status tells it (a link is not followed).
struct StoreEntry {
    bool regular = false;    // a regular file, not a link, a folder or a device
    int64_t modifiedNs = 0;  // the last change of its bytes, in ns since 1970
};

// What a class folder is kept in: a folder of this computer (FolderStore),
// memory (MemoryStore), or a folder on another machine. Every name given to
// a store is a plain entry name (no separator), spelt as the store spells
// it: matching names without regard to case is FileStore's, the same rule
// over every store. Each operation is whole by itself: what the meaning of
// FileStore's function of the same name promises, the store keeps.
class FileStoreBackend {
public:
    virtual ~FileStoreBackend() = default;

    // The folder of this computer that holds the store; empty for a store
    // that is not a folder here.
    virtual const std::filesystem::path& Dir() const = 0;
    // What names the store for people and for the user's own folder of
    // what it could not take (OpenKeptAside): a folder's absolute path, a
    // server's address; empty when nothing names it for longer than a run.
    virtual std::string Address() const = 0;
    // The names of the store's entries; empty when it cannot be read.
    virtual std::vector<std::string> Names() const = 0;
    // The entry of exactly this name; nothing when there is none.
    virtual std::optional<StoreEntry> Status(std::string_view name) const = 0;
    virtual FileRead Read(std::string_view name, size_t limit) const = 0;
    virtual int ReadInPieces(std::string_view name,
                             const std::function<void(std::string_view)>& piece) const = 0;
    virtual int WriteAtomic(std::string_view name, std::string_view bytes) const = 0;
    virtual void RemoveLeftTemporaries(std::string_view name) const = 0;
    virtual int Append(std::string_view name, std::string_view start,
                       std::string_view bytes) const = 0;
    virtual int Rename(std::string_view from, std::string_view to) const = 0;
    virtual int Remove(std::string_view name) const = 0;
    virtual int Lock(double patience, FolderLock& lock) const = 0;
};

// The class folder as the program's layers reach it, whatever store keeps it.
// A copy reaches the same store.
class FileStore {
public:
    // The lock file of a class folder; it is created once and never removed.
    static constexpr const char* kLockFile = "KAMIX.LCK";
    // How long a save waits for another program's lock.
    static constexpr double kLockPatience = 10.0;

    // The folder `dir` of this computer (a FolderStore).
    explicit FileStore(std::filesystem::path dir = ".", double lockPatience = kLockPatience);
    // Any store. Pre: `store` is not null.
    explicit FileStore(std::shared_ptr<const FileStoreBackend> store,
                       double lockPatience = kLockPatience);

    // The folder of this computer that holds the files; empty when the
    // store is not a folder here.
    const std::filesystem::path& Dir() const { return store_->Dir(); }
    // What names the store (see FileStoreBackend::Address).
    std::string Address() const { return store_->Address(); }

    // The path of the directory entry whose name equals `name` without regard
    // to case; the exact-case path when there is none. Pre: `name` is a plain
    // file name (callers never pass a separator), and the store is a folder
    // of this computer (a program to start, a path to show the teacher).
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
    // or the new one, and the new one is stored when this returns 0 (a
    // folder: a temporary file of a name nobody can guess, created in the
    // same directory, never through a link planted there, flushed, then
    // renamed over the old one; removed on any failure). Returns 0 or an
    // error number.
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

    // Takes the folder's lock, waiting for up to the store's patience while
    // another program holds it (then kFileLockHeld). In a folder: an
    // open-file-description lock on kLockFile, which network file systems
    // (NFS, SMB) pass on to the other machines that share the folder. The
    // lock file is made whole under a private name and linked into place;
    // one that is not a regular file (a link, a pipe, a folder) is never
    // used (kFilePathAccess). While another program holds it, tries again
    // after a millisecond, then after longer and longer waits of a few
    // milliseconds. Returns 0 (and `lock` holds it) or an error number. On a
    // file system that has no locks at all, returns 0 with `lock` not held:
    // the save goes on unlocked rather than never.
    int Lock(FolderLock& lock) const;

private:
    // The name of the entry that equals `name` without regard to case; `name`
    // itself when there is none.
    std::string EntryName(std::string_view name) const;

    std::shared_ptr<const FileStoreBackend> store_;
    double lockPatience_;
};

// The user's own folder for what could not be saved into the class folder
// `classFolder` (a results file, a roster change): $XDG_STATE_HOME/kamix,
// else ~/.local/state/kamix, then a folder of its own for each class folder,
// named by its address, private to the user (0700); with `create`, made
// when it is missing, with DOSSIER.TXT, the class folder's address, for
// whoever looks into it. Nothing when there is no such folder (and it
// cannot be made), it is not the user's own, or the class folder has no
// address.
std::optional<FileStore> OpenKeptAside(const FileStore& classFolder, bool create);

// The error number for an errno value.
int FileErrorFromErrno(int err);

}  // namespace kamix
