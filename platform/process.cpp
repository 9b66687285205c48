/*
 * Replaces the running process with a program named in the file store, so StartProgram returns
 * only on failure, with a file error; OwnDirectory finds the running executable's folder.
 */
#include "platform/process.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace kamix {

int StartProgram(const FileStore& files, std::string_view name) {
    // A NUL inside the name would cut the path short at c_str().
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return kFileNotFound;
    }
    const std::string path = files.Resolve(name).string();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return FileErrorFromErrno(errno);
    if (!S_ISREG(info.st_mode)) return kFileNotFound;
    // execv discards this process's memory, and unflushed stdio output with it.
    std::fflush(nullptr);
    std::string program = path.substr(path.rfind('/') + 1);
    char* const argv[] = {program.data(), nullptr};
    ::execv(path.c_str(), argv);
    return FileErrorFromErrno(errno);
}

std::filesystem::path OwnDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.is_absolute()) return {};
    return exe.parent_path();
}

}  // namespace kamix
