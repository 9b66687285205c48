#include "tools/cli/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/cli/command_line.h"

namespace kamix::cli {
namespace {

// 0, or the errno of the write that failed.
int WriteWhole(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

}  // namespace

std::string ReasonOf(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return "son dossier n'existe pas";
        case EACCES:
        case EPERM:
            return "droits insuffisants";
        case EROFS:
            return "le disque est en lecture seule";
        case ENOSPC:
        case EDQUOT:
            return "le disque est plein";
        case EISDIR:
            return "c'est un dossier";
        default:
            return std::strerror(err);
    }
}

std::string WriteOutputFile(const std::filesystem::path& path, std::string_view bytes) {
    const std::string shown = Quoted(path.string());
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return "impossible d'écrire " + shown + " : c'est un dossier.";
    }
    std::filesystem::path temporary = path;
    temporary += ".part";
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return "impossible d'écrire " + shown + " : " + ReasonOf(errno) + ".";
    int err = WriteWhole(fd, bytes);
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temporary.c_str());
        return "impossible d'écrire " + shown + " : " + ReasonOf(err) + ".";
    }
    return "";
}

}  // namespace kamix::cli
