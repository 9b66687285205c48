#include "platform/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <utility>

namespace kamix {
namespace {

// A temporary name taken already is replaced by another this many times; an
// unguessable name is taken only by a file planted there.
constexpr int kTempNameTries = 16;

std::string Name(std::string_view name) {
    return std::string(name);
}

}  // namespace

OwnedFd::~OwnedFd() {
    if (fd_ >= 0) ::close(fd_);
}

OwnedFd::OwnedFd(OwnedFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

int OwnedFd::Release() {
    return std::exchange(fd_, -1);
}

std::string RandomSuffix() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kRandomSuffixLength];
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    std::string suffix;
    for (unsigned char b : bytes) suffix += kAlphabet[b % (sizeof kAlphabet - 1)];
    return suffix;
}

int Folder::Open(const std::filesystem::path& path) {
    const int fd =
        ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno;
    fd_ = std::make_shared<OwnedFd>(fd);
    return 0;
}

int Folder::Fd() const {
    return fd_ ? fd_->Get() : -1;
}

std::vector<std::string> Folder::Names() const {
    std::vector<std::string> names;
    // A description of its own, so that reading the entries moves no offset
    // that another reader shares.
    const int fd = ::openat(Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

int Folder::Status(std::string_view name, struct stat& info) const {
    return ::fstatat(Fd(), Name(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int Folder::OpenRegular(std::string_view name, struct stat& info, int access) const {
    // O_NONBLOCK: a pipe planted at the name never blocks the open; O_NOCTTY:
    // a terminal never becomes the program's.
    const int fd =
        ::openat(Fd(), Name(name).c_str(), access | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -errno;
    int err = ::fstat(fd, &info) == 0 ? 0 : errno;
    if (err == 0 && !S_ISREG(info.st_mode)) err = EISDIR;
    if (err != 0) {
        ::close(fd);
        return -err;
    }
    return fd;
}

int Folder::CreateTemporary(std::string_view prefix, mode_t mode, NewFile& file,
                            const std::function<std::string()>& nextSuffix) const {
    int err = EEXIST;
    for (int i = 0; i < kTempNameTries && err == EEXIST; ++i) {
        std::string name = "." + Name(prefix) + "." + (nextSuffix ? nextSuffix() : RandomSuffix());
        const int fd =
            ::openat(Fd(), name.c_str(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0) {
            file.fd = OwnedFd(fd);
            file.name = std::move(name);
            return 0;
        }
        err = errno;
    }
    return err;
}

int Folder::Rename(std::string_view from, std::string_view to) const {
    return ::renameat(Fd(), Name(from).c_str(), Fd(), Name(to).c_str()) == 0 ? 0 : errno;
}

int Folder::LinkNew(std::string_view from, std::string_view to) const {
    const std::string source = Name(from), target = Name(to);
    // A hard link fails when the name is taken; where the file system has no
    // hard links, a rename that replaces nothing does the same.
    if (::linkat(Fd(), source.c_str(), Fd(), target.c_str(), 0) == 0) {
        ::unlinkat(Fd(), source.c_str(), 0);
        return 0;
    }
    int err = errno;
    if (err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EMLINK) {
        err = ::renameat2(Fd(), source.c_str(), Fd(), target.c_str(), RENAME_NOREPLACE) == 0
                  ? 0
                  : errno;
    }
    return err;
}

int Folder::Remove(std::string_view name) const {
    return ::unlinkat(Fd(), Name(name).c_str(), 0) == 0 ? 0 : errno;
}

void Folder::Sync() const {
    if (IsOpen()) ::fsync(Fd());
}

}  // namespace kamix
