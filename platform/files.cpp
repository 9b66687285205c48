#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iterator>
#include <system_error>

#include "platform/fd_write.h"
#include "platform/text.h"

namespace kamix {
namespace {}  // namespace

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
            return kFilePathAccess;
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

FileStore::FileStore(std::filesystem::path dir) : dir_(std::move(dir)) {}

std::filesystem::path FileStore::Resolve(std::string_view name) const {
    const auto exact = dir_ / std::string(name);
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) return exact;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        if (SameIgnoringCase(entry.path().filename().string(), name)) return entry.path();
    }
    return exact;
}

bool FileStore::Exists(std::string_view name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(Resolve(name), ec);
}

FileRead FileStore::Read(std::string_view name) const {
    FileRead result;
    const auto path = Resolve(name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = FileErrorFromErrno(errno);
        return result;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = FileErrorFromErrno(errno);
            result.bytes.clear();
            break;
        }
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return result;
}

int FileStore::WriteAtomic(std::string_view name, std::string_view bytes) const {
    const auto target = Resolve(name);
    auto temp = target;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    return kFileOk;
}

int FileStore::Copy(std::string_view from, std::string_view to) const {
    const FileRead source = Read(from);
    if (!source.ok()) return source.error;
    return WriteAtomic(to, source.bytes);
}

}  // namespace kamix
