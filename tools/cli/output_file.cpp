/*
 * Collects a file's bytes in a ".part" neighbour and renames it over the target at the end. The
 * constructor opens the temporary, Write adds to it, and Finish closes, renames and reports. The
 * first failure stays in err_ and turns later writes into no-ops, so a caller need only look at
 * what Finish returns.
 */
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
        // A write may take fewer bytes than asked, so the loop goes on with the rest; one
        // interrupted by a signal is tried again.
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
    OutputFile file(path);
    file.Write(bytes);
    return file.Finish();
}

OutputFile::OutputFile(std::filesystem::path path)
    : path_(std::move(path)), temporary_(path_.string() + ".part") {
    std::error_code ec;
    if (std::filesystem::is_directory(path_, ec)) {
        err_ = EISDIR;
        return;
    }
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) err_ = errno;
}

OutputFile::~OutputFile() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temporary_.c_str());
}

void OutputFile::Write(std::string_view bytes) {
    if (err_ == 0) err_ = WriteWhole(fd_, bytes);
}

std::string OutputFile::Finish() {
    const bool opened = fd_ >= 0;
    if (opened) {
        // A delayed write error can surface at close, so it is checked before the rename; an
        // earlier error stays the reason given.
        if (::close(fd_) != 0 && err_ == 0) err_ = errno;
        // Marks the descriptor as spent, so the destructor has nothing left to close or remove.
        fd_ = -1;
        if (err_ == 0 && ::rename(temporary_.c_str(), path_.c_str()) != 0) err_ = errno;
        if (err_ != 0) ::unlink(temporary_.c_str());
    }
    if (err_ == 0) return "";
    return "impossible d'écrire " + Quoted(path_.string()) + " : " + ReasonOf(err_) + ".";
}

}  // namespace kamix::cli
