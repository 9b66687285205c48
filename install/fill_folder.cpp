// kamix-remplir: the start command's file work. Creates the class folder when
// it is missing, checks that it can be written, and copies into it each
// shipped file that it lacks in any case of its name.
//
// The folder may be writable by every pupil, so nothing here trusts a name
// in it: the folder is opened once and every file created relative to it
// with O_EXCL and O_NOFOLLOW and its final mode, written through its own
// descriptor, and put in place by a link that replaces nothing. A pupil who
// swaps a link in at any name meanwhile makes nothing write, read or change
// the mode of another file.
//
// Usage: kamix-remplir SHIPPED-FOLDER CLASS-FOLDER
// The status tells the start command which of its messages to give:
//   0 done, 2 wrong use, 3 the folder cannot be created, 4 it cannot be
//   written, 5 it cannot be read, 6 a file cannot be copied (its name on the
//   standard output).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "platform/fd_write.h"
#include "platform/folder.h"
#include "platform/text.h"

namespace kamix {
namespace {

enum Status : int {
    kDone = 0,
    kWrongUse = 2,
    kCannotCreate = 3,
    kCannotWrite = 4,
    kCannotRead = 5,
    kCannotCopy = 6,
};

// The roster of a folder this command creates: eight empty lines, so that
// the first pupil goes straight to typing a name; the sample names are for
// a folder that has no roster file at all.
constexpr std::string_view kRosterFile = "PRENOM.DAT";
constexpr std::string_view kEmptyRoster = "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";

// "=rw" before the umask: a copy gets the modes a new file of its owner gets.
constexpr mode_t kNewFileMode = 0666;

// mkdir -p. True when the last component was made here.
bool MakeFolders(const std::filesystem::path& path, bool& created) {
    std::filesystem::path prefix;
    created = false;
    for (const auto& part : path) {
        prefix /= part;
        if (part == "/" || part.empty()) continue;
        if (::mkdir(prefix.c_str(), 0777) == 0) {
            created = true;
        } else if (errno == EEXIST) {
            created = false;
        } else {
            return false;
        }
    }
    return true;
}

bool CanWrite(const Folder& folder) {
    NewFile probe;
    if (folder.CreateTemporary("kamix-essai", 0600, probe) != 0) return false;
    folder.Remove(probe.name);
    return true;
}

// The bytes of `source`, to the end, into `to`.
bool CopyBytes(int source, int to) {
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(source, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (!WriteAll(to, std::string_view(buffer, static_cast<size_t>(n)))) return false;
    }
}

// A new file `name` holding what `write` puts through the descriptor, made
// whole under a private name first. True when it is in place or another
// program put a file of that name there meanwhile.
template <typename Write>
bool PlaceNewFile(const Folder& folder, std::string_view name, Write write) {
    NewFile file;
    if (folder.CreateTemporary("kamix-copie", kNewFileMode, file) != 0) return false;
    const bool written =
        write(file.fd.Get()) && ::fsync(file.fd.Get()) == 0 && ::close(file.fd.Release()) == 0;
    const int err = written ? folder.LinkNew(file.name, name) : EIO;
    if (err != 0) folder.Remove(file.name);
    return err == 0 || err == EEXIST;
}

int CopyMissing(const Folder& shipped, const Folder& folder) {
    std::set<std::string> present;
    for (const auto& name : folder.Names()) present.insert(AsciiLower(name));
    for (const auto& name : shipped.Names()) {
        if (present.count(AsciiLower(name)) != 0) continue;
        struct stat info {};
        const int source = shipped.OpenRegular(name, info);
        if (source < 0) continue;  // not a shipped file (a folder, a link)
        const OwnedFd owned(source);
        if (!PlaceNewFile(folder, name, [&](int fd) { return CopyBytes(source, fd); })) {
            std::printf("%s\n", name.c_str());
            return kCannotCopy;
        }
    }
    return kDone;
}

int Fill(const char* shippedPath, const char* folderPath) {
    bool created = false;
    if (!MakeFolders(folderPath, created)) return kCannotCreate;
    Folder folder;
    if (const int err = folder.Open(folderPath)) {
        return err == ENOENT || err == ENOTDIR ? kCannotCreate : kCannotRead;
    }
    if (!CanWrite(folder)) return kCannotWrite;
    if (created &&
        !PlaceNewFile(folder, kRosterFile, [](int fd) { return WriteAll(fd, kEmptyRoster); })) {
        std::printf("%s\n", std::string(kRosterFile).c_str());
        return kCannotCopy;
    }
    Folder shipped;
    if (shipped.Open(shippedPath) != 0) return kCannotRead;
    const int status = CopyMissing(shipped, folder);
    folder.Sync();
    return status;
}

}  // namespace
}  // namespace kamix

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Utilisation : kamix-remplir DOSSIER-LIVRÉ DOSSIER-DE-LA-CLASSE\n");
        return kamix::kWrongUse;
    }
    return kamix::Fill(argv[1], argv[2]);
}
