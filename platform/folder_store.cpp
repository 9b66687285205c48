#include "platform/folder_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/fd_write.h"
#include "platform/text.h"

namespace kamix {
namespace {

// Where a blocking wait for the lock cannot be had (see WaitForLock): how
// often a held lock is tried again, at first after a millisecond, then twice
// as long each time up to kLockRetryLongest. A save takes a few
// milliseconds, so the waiting programs follow one another closely instead
// of each sleeping past the moment the lock came free.
constexpr auto kLockRetryFirst = std::chrono::microseconds(1000);
constexpr auto kLockRetryLongest = std::chrono::microseconds(4000);

// The mode of the files the program writes, before the umask.
constexpr mode_t kNewFileMode = 0644;

// ".<name>." followed by a suffix of RandomSuffix's characters.
bool IsTemporaryOf(const std::string& entry, std::string_view name) {
    const size_t prefix = name.size() + 2;
    if (entry.size() != prefix + kRandomSuffixLength || entry[0] != '.' ||
        entry[prefix - 1] != '.' ||
        !SameIgnoringCase(std::string_view(entry).substr(1, name.size()), name)) {
        return false;
    }
    return std::all_of(entry.begin() + static_cast<long>(prefix), entry.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// Whoever may write the folder may take its lock: the lock file gets the
// folder's write permissions for the group and the others.
mode_t LockFileMode(const Folder& folder) {
    struct stat info {};
    mode_t mode = 0600;
    if (::fstat(folder.Fd(), &info) != 0) return mode;
    if (info.st_mode & S_IWGRP) mode |= 0060;
    if (info.st_mode & S_IWOTH) mode |= 0006;
    return mode;
}

// An open error of a file of the folder: a link or anything but a regular
// file is never used, whatever it points to.
int OpenError(int err) {
    return err == ELOOP || err == EISDIR ? kFilePathAccess : FileErrorFromErrno(err);
}

// A file every program of the class opens for writing (the lock, the files
// they add to), or -(error number). A missing one is made under a private
// name with its final mode and then linked into place, so that another
// program never meets it half made.
int OpenShared(const Folder& folder, const std::string& name, int access, mode_t mode) {
    struct stat info {};
    int fd = folder.OpenRegular(name, info, access);
    if (fd != -ENOENT) return fd >= 0 ? fd : -OpenError(-fd);
    NewFile made;
    if (const int err = folder.CreateTemporary(name, 0600, made)) return -FileErrorFromErrno(err);
    ::fchmod(made.fd.Get(), mode);
    int err = folder.LinkNew(made.name, name);
    if (err == 0) {
        ::close(made.fd.Release());  // opened write-only: opened again as asked
    } else {
        folder.Remove(made.name);
        if (err != EEXIST) return -FileErrorFromErrno(err);
    }
    fd = folder.OpenRegular(name, info, access);  // ours, or another program's
    return fd >= 0 ? fd : -OpenError(-fd);
}

// Whether the file's last byte ends a line (true for an empty file).
bool EndsWithLineEnd(int fd, off_t size) {
    char last = '\n';
    return size == 0 || (::pread(fd, &last, 1, size - 1) == 1 && last == '\n');
}

// One try at the lock: 0, EAGAIN while another holds it, or an errno value.
int TryLock(int fd) {
    struct flock region {};
    region.l_type = F_WRLCK;
    region.l_whence = SEEK_SET;  // the whole file
    if (::fcntl(fd, F_OFD_SETLK, &region) == 0) return 0;
    int err = errno;
    if (err == EINVAL) {  // a kernel or file system without them: the process's own lock
        region = {};
        region.l_type = F_WRLCK;
        region.l_whence = SEEK_SET;
        err = ::fcntl(fd, F_SETLK, &region) == 0 ? 0 : errno;
    }
    return err == EACCES || err == EINTR ? EAGAIN : err;
}

#if defined(SIGEV_THREAD_ID) && !defined(__EMSCRIPTEN__)
// The signal that ends a blocked wait for the lock at its deadline; its
// handler does nothing, so that the wait returns with EINTR. It stays
// installed once set: a timer's signal still on its way after the wait is
// then harmless (the same signal sent from outside no longer ends the
// program).
int LockDeadlineSignal() {
    return SIGRTMIN + 2;
}
void AtLockDeadline(int) {}

// Waits for the lock, blocked in the kernel, which hands it over the moment
// its holder lets go: a timer of this thread interrupts the wait at
// `deadline`, and again every few milliseconds after it, so that a signal
// that comes between two waits cannot leave one without an end. 0, EAGAIN
// at the deadline, ENOSYS when this wait cannot be had (the caller then
// tries again and again), or an errno value.
int WaitForLock(int fd, std::chrono::steady_clock::time_point deadline) {
    struct sigaction action {};
    action.sa_handler = AtLockDeadline;
    ::sigemptyset(&action.sa_mask);
    if (::sigaction(LockDeadlineSignal(), &action, nullptr) != 0) return ENOSYS;
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = LockDeadlineSignal();
    event._sigev_un._tid = static_cast<pid_t>(::syscall(SYS_gettid));
    timer_t timer;
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) return ENOSYS;
    const auto left = std::max<std::chrono::steady_clock::duration>(
        deadline - std::chrono::steady_clock::now(), std::chrono::microseconds(1));
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    itimerspec when{};
    when.it_value = {static_cast<time_t>(seconds.count()),
                     static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
    when.it_interval = {0, 5'000'000};
    int err = ::timer_settime(timer, 0, &when, nullptr) == 0 ? EINTR : ENOSYS;
    while (err == EINTR) {
        struct flock region {};
        region.l_type = F_WRLCK;
        region.l_whence = SEEK_SET;  // the whole file
        err = ::fcntl(fd, F_OFD_SETLKW, &region) == 0 ? 0 : errno;
        if (err == EINTR && std::chrono::steady_clock::now() >= deadline) err = EAGAIN;
    }
    ::timer_delete(timer);
    return err == EINVAL ? ENOSYS : err;
}
#else
int WaitForLock(int, std::chrono::steady_clock::time_point) {
    return ENOSYS;
}
#endif

// The lock of the folder: held while the descriptor of the lock file stays
// open, since closing the description releases its lock.
class FdHold : public FolderLock::Hold {
public:
    explicit FdHold(OwnedFd fd) : fd_(std::move(fd)) {}

private:
    OwnedFd fd_;
};

// A file of a folder that several accounts write (a group's, or everyone's)
// may be written by each of them, as the folder may: it gets the folder's
// write permissions for the group and the others. Elsewhere the umask says.
void ShareAsTheFolderIs(const Folder& folder, int fd) {
    const mode_t shared = LockFileMode(folder) & 0066;
    if (shared != 0) ::fchmod(fd, kNewFileMode | shared);
}

// In a sticky folder (1777) a file of another account cannot be replaced,
// only written: its bytes are then written over it, through a descriptor
// of the regular file found at the name, and the rest cut off.
int RewriteInPlace(const Folder& folder, const std::string& name, std::string_view bytes) {
    struct stat info {};
    const int fd = folder.OpenRegular(name, info, O_WRONLY);
    if (fd < 0) return -fd;
    const OwnedFd owned(fd);
    if (!WriteAll(fd, bytes) || ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 ||
        ::fsync(fd) != 0) {
        return errno;
    }
    return 0;
}

// The atomic write into `folder`: the new bytes under a private name made
// with O_EXCL (a link planted at any name is never followed), flushed, then
// renamed over `name`; removed on any failure.
int WriteInFolder(const Folder& folder, const std::string& name, std::string_view bytes,
                  const std::function<std::string()>& nextSuffix) {
    NewFile temp;
    if (const int err = folder.CreateTemporary(name, kNewFileMode, temp, nextSuffix)) {
        return FileErrorFromErrno(err);
    }
    ShareAsTheFolderIs(folder, temp.fd.Get());
    int err = WriteAll(temp.fd.Get(), bytes) && ::fsync(temp.fd.Get()) == 0 ? 0 : errno;
    if (::close(temp.fd.Release()) != 0 && err == 0) err = errno;
    if (err == 0) err = folder.Rename(temp.name, name);
    if (err != 0) folder.Remove(temp.name);
    if (err == EPERM) err = RewriteInPlace(folder, name, bytes);
    if (err != 0) return FileErrorFromErrno(err);
    folder.Sync();
    return kFileOk;
}

}  // namespace

int WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                    const std::function<std::string()>& nextSuffix) {
    Folder folder;
    if (const int err = folder.Open(target.parent_path())) return FileErrorFromErrno(err);
    return WriteInFolder(folder, target.filename().string(), bytes, nextSuffix);
}

FolderStore::FolderStore(std::filesystem::path dir) : dir_(std::move(dir)) {}

const Folder* FolderStore::Opened() const {
    const std::lock_guard<std::mutex> hold(opening_);
    if (!folder_.IsOpen()) folder_.Open(dir_);
    return folder_.IsOpen() ? &folder_ : nullptr;
}

std::string FolderStore::Address() const {
    std::error_code ec;
    const auto path = std::filesystem::weakly_canonical(std::filesystem::absolute(dir_, ec), ec);
    return ec ? std::string() : path.string();
}

std::vector<std::string> FolderStore::Names() const {
    const Folder* folder = Opened();
    return folder != nullptr ? folder->Names() : std::vector<std::string>{};
}

std::optional<StoreEntry> FolderStore::Status(std::string_view name) const {
    const Folder* folder = Opened();
    struct stat info {};
    if (folder == nullptr || folder->Status(name, info) != 0) return std::nullopt;
    return StoreEntry{S_ISREG(info.st_mode),
                      int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
}

FileRead FolderStore::Read(std::string_view name, size_t limit) const {
    FileRead result;
    auto fail = [&](int error) {
        result.error = error;
        result.bytes.clear();
        return result;
    };
    const Folder* folder = Opened();
    if (folder == nullptr) return fail(kFileNotFound);
    struct stat info {};
    const int fd = folder->OpenRegular(name, info);
    if (fd < 0) return fail(OpenError(-fd));
    const OwnedFd owned(fd);
    if (static_cast<uintmax_t>(info.st_size) > limit) return fail(kFileTooLarge);
    result.bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(FileErrorFromErrno(errno));
        }
        if (result.bytes.size() + static_cast<size_t>(n) > limit) {  // it grew
            return fail(kFileTooLarge);
        }
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
    return result;
}

int FolderStore::ReadInPieces(std::string_view name,
                              const std::function<void(std::string_view)>& piece) const {
    const Folder* folder = Opened();
    if (folder == nullptr) return kFileNotFound;
    struct stat info {};
    const int fd = folder->OpenRegular(name, info);
    if (fd < 0) return OpenError(-fd);
    const OwnedFd owned(fd);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return kFileOk;
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileErrorFromErrno(errno);
        }
        piece(std::string_view(buffer, static_cast<size_t>(n)));
    }
}

int FolderStore::WriteAtomic(std::string_view name, std::string_view bytes) const {
    const Folder* folder = Opened();
    if (folder == nullptr) return kFileNotFound;
    return WriteInFolder(*folder, std::string(name), bytes, {});
}

void FolderStore::RemoveLeftTemporaries(std::string_view name) const {
    const Folder* folder = Opened();
    if (folder == nullptr) return;
    for (const auto& entry : folder->Names()) {
        if (IsTemporaryOf(entry, name)) folder->Remove(entry);
    }
}

int FolderStore::Rename(std::string_view from, std::string_view to) const {
    const Folder* folder = Opened();
    if (folder == nullptr) return kFileNotFound;
    if (const int err = folder->Rename(from, to)) return FileErrorFromErrno(err);
    folder->Sync();
    return kFileOk;
}

int FolderStore::Remove(std::string_view name) const {
    const Folder* folder = Opened();
    if (folder == nullptr) return kFileNotFound;
    const int err = folder->Remove(name);
    return err == 0 ? kFileOk : FileErrorFromErrno(err);
}

int FolderStore::Append(std::string_view name, std::string_view start,
                        std::string_view bytes) const {
    const Folder* folder = Opened();
    if (folder == nullptr) return kFileNotFound;
    const int fd =
        OpenShared(*folder, std::string(name), O_RDWR | O_APPEND, LockFileMode(*folder) | 0044);
    if (fd < 0) return -fd;
    const OwnedFd owned(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return FileErrorFromErrno(errno);
    // The bytes as they are, never copied: a printer's job may be long.
    const std::string_view first = info.st_size == 0                    ? start
                                   : !EndsWithLineEnd(fd, info.st_size) ? "\r\n"
                                                                        : "";
    return WriteAll(fd, first) && WriteAll(fd, bytes) && ::fsync(fd) == 0
               ? kFileOk
               : FileErrorFromErrno(errno);
}

int FolderStore::Lock(double patience, FolderLock& lock) const {
    const Folder* folder = Opened();
    if (folder == nullptr) return kFileNotFound;
    const int fd = OpenShared(*folder, FileStore::kLockFile, O_RDWR, LockFileMode(*folder));
    if (fd < 0) return -fd;
    OwnedFd owned(fd);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(patience));
    std::chrono::steady_clock::duration retry = kLockRetryFirst;
    for (bool blocking = true;;) {
        int err = TryLock(fd);
        if (err == EAGAIN && blocking) {
            err = WaitForLock(fd, deadline);
            blocking = err != ENOSYS;
            if (err == ENOSYS) err = EAGAIN;
        }
        if (err == 0) break;
        if (err == ENOLCK || err == EOPNOTSUPP) {  // a file system without locks
            lock = FolderLock();
            return kFileOk;
        }
        const auto now = std::chrono::steady_clock::now();
        if (err != EAGAIN) return FileErrorFromErrno(err);
        if (now >= deadline) return kFileLockHeld;
        std::this_thread::sleep_for(std::min(retry, deadline - now));
        retry = std::min<std::chrono::steady_clock::duration>(retry * 2, kLockRetryLongest);
    }
    lock = FolderLock(std::make_unique<FdHold>(std::move(owned)));
    return kFileOk;
}

}  // namespace kamix
