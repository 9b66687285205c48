#include "platform/files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <random>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/fd_write.h"
#include "platform/text.h"

namespace kamix {
namespace {

constexpr size_t kSuffixLength = 8;

// A temporary name taken already is replaced by another this many times; an
// unguessable name is taken only by a file planted there.
constexpr int kTempNameTries = 16;
// How often a held lock is tried again.
constexpr auto kLockRetry = std::chrono::milliseconds(20);

// Eight characters that nobody can guess, of one case only, so that a
// folder that ignores case (SMB) does not see two names as one.
std::string RandomSuffix() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kSuffixLength];
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    std::string suffix;
    for (unsigned char b : bytes) suffix += kAlphabet[b % (sizeof kAlphabet - 1)];
    return suffix;
}

// ".<name>." followed by a suffix of RandomSuffix's characters.
bool IsTemporaryOf(const std::string& entry, std::string_view name) {
    const size_t prefix = name.size() + 2;
    if (entry.size() != prefix + kSuffixLength || entry[0] != '.' || entry[prefix - 1] != '.' ||
        !SameIgnoringCase(std::string_view(entry).substr(1, name.size()), name)) {
        return false;
    }
    return std::all_of(entry.begin() + static_cast<long>(prefix), entry.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// A rename reaches the disk with its directory.
void SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Whoever may write the folder may take its lock: the lock file gets the
// folder's write permissions for the group and the others.
mode_t LockFileMode(const std::filesystem::path& dir) {
    struct stat info {};
    mode_t mode = 0600;
    if (::stat(dir.c_str(), &info) != 0) return mode;
    if (info.st_mode & S_IWGRP) mode |= 0060;
    if (info.st_mode & S_IWOTH) mode |= 0006;
    return mode;
}

int OpenLockFile(const std::filesystem::path& path) {
    constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
        ::fchmod(fd, LockFileMode(path.parent_path()));
    } else if (errno == EEXIST) {
        fd = ::open(path.c_str(), kFlags);
    }
    if (fd < 0) return -FileErrorFromErrno(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -kFilePathAccess;
    }
    return fd;
}

// The file a program of the class adds to: opened for appending (and for
// reading its last byte), or created; a link or anything but a regular file is refused.
int OpenForAppending(const std::filesystem::path& path) {
    constexpr int kFlags = O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(path.c_str(), kFlags);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) ::fchmod(fd, LockFileMode(path.parent_path()) | 0044);
    }
    if (fd < 0) return -FileErrorFromErrno(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -kFilePathAccess;
    }
    return fd;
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

}  // namespace

int FileErrorFromErrno(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return kFileNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return kFilePermissionDenied;
        case ENOSPC:
        case EDQUOT:
            return kFileDiskFull;
        case EISDIR:
        case ELOOP:
            return kFilePathAccess;
        case EFBIG:
            return kFileTooLarge;
        case ENODEV:
        case ENXIO:
            return kFileDiskNotReady;
        default:
            return kFileDeviceError;
    }
}

std::vector<std::string> SplitLines(std::string_view text) {
    if (const auto eof = text.find('\x1A'); eof != std::string_view::npos) {
        text = text.substr(0, eof);
    }
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the description releases its lock
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileStore::FileStore(std::filesystem::path dir, double lockPatience)
    : dir_(std::move(dir)), lockPatience_(lockPatience) {}

std::filesystem::path FileStore::Resolve(std::string_view name) const {
    const auto exact = dir_ / std::string(name);
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) return exact;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        if (SameIgnoringCase(entry.path().filename().string(), name)) return entry.path();
    }
    return exact;
}

std::vector<std::string> FileStore::Variants(std::string_view name) const {
    struct Variant {
        std::string name;
        std::filesystem::file_time_type modified;
    };
    std::vector<Variant> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        std::string entryName = entry.path().filename().string();
        if (!SameIgnoringCase(entryName, name)) continue;
        std::error_code timeError;
        auto modified = std::filesystem::last_write_time(entry.path(), timeError);
        if (timeError) modified = std::filesystem::file_time_type::min();
        found.push_back({std::move(entryName), modified});
    }
    std::sort(found.begin(), found.end(), [](const Variant& a, const Variant& b) {
        return a.modified != b.modified ? a.modified > b.modified : a.name < b.name;
    });
    std::vector<std::string> names;
    for (auto& v : found) names.push_back(std::move(v.name));
    return names;
}

bool FileStore::Exists(std::string_view name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(Resolve(name), ec);
}

FileRead FileStore::Read(std::string_view name, size_t limit) const {
    FileRead result;
    auto fail = [&](int error) {
        result.error = error;
        result.bytes.clear();
        return result;
    };
    const auto path = Resolve(name);
    // Looked at before it is opened: opening a pipe or a device may block or
    // act on the device.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return fail(FileErrorFromErrno(errno));
    if (!S_ISREG(info.st_mode)) return fail(kFilePathAccess);
    if (static_cast<uintmax_t>(info.st_size) > limit) return fail(kFileTooLarge);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fail(FileErrorFromErrno(errno));
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {  // replaced meanwhile
        ::close(fd);
        return fail(kFilePathAccess);
    }
    result.bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = FileErrorFromErrno(errno);
            break;
        }
        if (result.bytes.size() + static_cast<size_t>(n) > limit) {  // it grew
            result.error = kFileTooLarge;
            break;
        }
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return result.ok() ? result : fail(result.error);
}

int WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                    const std::function<std::string()>& nextSuffix) {
    const std::filesystem::path dir = target.parent_path();
    const std::string prefix = "." + target.filename().string() + ".";
    std::filesystem::path temp;
    int fd = -1;
    // O_EXCL creates the file or fails: a link planted at the name is never
    // followed, whatever it points to.
    for (int i = 0; i < kTempNameTries && fd < 0; ++i) {
        temp = dir / (prefix + nextSuffix());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                    0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return FileErrorFromErrno(errno);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return FileErrorFromErrno(err);
    }
    SyncDirectory(dir);
    return kFileOk;
}

int FileStore::WriteAtomic(std::string_view name, std::string_view bytes) const {
    return WriteFileAtomic(Resolve(name), bytes, RandomSuffix);
}

void FileStore::RemoveLeftTemporaries(std::string_view name) const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        if (IsTemporaryOf(entry.path().filename().string(), name)) {
            std::filesystem::remove(entry.path(), ec);
        }
    }
}

int FileStore::Rename(std::string_view from, std::string_view to) const {
    if (::rename(Resolve(from).c_str(), Resolve(to).c_str()) != 0) {
        return FileErrorFromErrno(errno);
    }
    SyncDirectory(dir_);
    return kFileOk;
}

int FileStore::Append(std::string_view name, std::string_view start, std::string_view bytes) const {
    const int fd = OpenForAppending(Resolve(name));
    if (fd < 0) return -fd;
    struct stat info {};
    std::string all;
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return FileErrorFromErrno(errno);
    }
    if (info.st_size == 0) {
        all = start;
    } else if (!EndsWithLineEnd(fd, info.st_size)) {
        all = "\r\n";
    }
    all += bytes;
    const bool written = WriteAll(fd, all) && ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    return written ? kFileOk : FileErrorFromErrno(err);
}

int FileStore::Lock(FolderLock& lock) const {
    const int fd = OpenLockFile(dir_ / kLockFile);
    if (fd < 0) return -fd;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(lockPatience_));
    for (;;) {
        const int err = TryLock(fd);
        if (err == 0) break;
        if (err == ENOLCK || err == EOPNOTSUPP) {  // a file system without locks
            ::close(fd);
            lock = FolderLock();
            return kFileOk;
        }
        const auto now = std::chrono::steady_clock::now();
        if (err != EAGAIN || now >= deadline) {
            ::close(fd);
            return err == EAGAIN ? kFilePermissionDenied : FileErrorFromErrno(err);
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(kLockRetry, deadline - now));
    }
    FolderLock taken;
    taken.fd_ = fd;
    lock = std::move(taken);
    return kFileOk;
}

}  // namespace kamix
