/*
 * Puts one rule for names over whatever store keeps the files: most operations first turn the name
 * asked for into the spelling the store already has, then hand the work to the store. Copies of a
 * FileStore share that store and differ only in their patience for the lock. The file also splits
 * text into lines, maps errno values to the program's error numbers, and opens the user's private
 * folder for a class folder, found by a hash of its address.
 */
#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/folder_store.h"
#include "platform/text.h"

namespace kamix {

// Call it only after a failure: any value not listed, 0 included, becomes a device error.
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
            // CR LF counts as one ending; without the skip each such line would be followed by an
            // empty one.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    // Text that ends with a line end adds no empty last line, and empty text gives no lines.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

FileStore::FileStore(std::filesystem::path dir, double lockPatience)
    : FileStore(std::make_shared<FolderStore>(std::move(dir)), lockPatience) {}

FileStore::FileStore(std::shared_ptr<const FileStoreBackend> store, double lockPatience)
    : store_(std::move(store)), lockPatience_(lockPatience) {}

std::string FileStore::EntryName(std::string_view name) const {
    // The exact spelling wins when several entries differ only in case, and it spares listing the
    // folder.
    if (store_->Status(name)) return std::string(name);
    for (auto& entry : store_->Names()) {
        if (SameIgnoringCase(entry, name)) return entry;
    }
    // No entry matches, so a new file gets the spelling that was asked for.
    return std::string(name);
}

std::filesystem::path FileStore::Resolve(std::string_view name) const {
    return Dir() / EntryName(name);
}

std::vector<std::string> FileStore::Variants(std::string_view name) const {
    struct Variant {
        std::string name;
        int64_t modifiedNs;
    };
    std::vector<Variant> found;
    for (auto& entry : store_->Names()) {
        if (!SameIgnoringCase(entry, name)) continue;
        // The status must be read before the entry is moved from. An entry that vanished since the
        // listing counts as time 0 and sorts last.
        const std::optional<StoreEntry> status = store_->Status(entry);
        found.push_back({std::move(entry), status ? status->modifiedNs : 0});
    }
    std::sort(found.begin(), found.end(), [](const Variant& a, const Variant& b) {
        if (a.modifiedNs != b.modifiedNs) return a.modifiedNs > b.modifiedNs;
        // Equal times fall back to the name, so the order does not depend on how the store lists
        // its entries.
        return a.name < b.name;
    });
    std::vector<std::string> names;
    for (auto& v : found) names.push_back(std::move(v.name));
    return names;
}

std::vector<std::string> FileStore::Names() const {
    return store_->Names();
}

int FileStore::Remove(std::string_view name) const {
    return store_->Remove(EntryName(name));
}

FileStore FileStore::WithLockPatience(double seconds) const {
    FileStore other = *this;
    other.lockPatience_ = seconds;
    return other;
}

bool FileStore::Exists(std::string_view name) const {
    const std::optional<StoreEntry> status = store_->Status(EntryName(name));
    return status && status->regular;
}

FileRead FileStore::Read(std::string_view name, size_t limit) const {
    return store_->Read(EntryName(name), limit);
}

int FileStore::ReadInPieces(std::string_view name,
                            const std::function<void(std::string_view)>& piece) const {
    return store_->ReadInPieces(EntryName(name), piece);
}

int FileStore::WriteAtomic(std::string_view name, std::string_view bytes) const {
    return store_->WriteAtomic(EntryName(name), bytes);
}

void FileStore::RemoveLeftTemporaries(std::string_view name) const {
    store_->RemoveLeftTemporaries(name);
}

int FileStore::Rename(std::string_view from, std::string_view to) const {
    // The target is matched too: renaming to "anne.bil" replaces an existing "ANNE.BIL" instead of
    // leaving two files.
    return store_->Rename(EntryName(from), EntryName(to));
}

int FileStore::Append(std::string_view name, std::string_view start, std::string_view bytes,
                      NameMatch match) const {
    // With kExact a file of another case is left alone, and the store is given the name as
    // written.
    return store_->Append(match == NameMatch::kExact ? std::string(name) : EntryName(name), start,
                          bytes);
}

int FileStore::Lock(FolderLock& lock) const {
    return store_->Lock(lockPatience_, lock);
}

namespace {

// The user's state folder: an absolute $XDG_STATE_HOME, else
// ~/.local/state; empty when neither can be found.
std::filesystem::path StateHome() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative path is passed over, since it would depend on the current directory.
    if (state != nullptr && state[0] == '/') return state;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".local" / "state";
    return {};
}

// A name of its own for each class folder: its address, hashed (FNV-1a),
// in sixteen hexadecimal digits.
std::string FolderKey(const std::string& address) {
    uint64_t hash = 14695981039346656037ull;
    // The product wraps at 64 bits, which is part of the hash. The unsigned char matters: with
    // signed bytes an accented path would hash differently. A change here would lose sight of the
    // folders already made.
    for (const unsigned char c : address) hash = (hash ^ c) * 1099511628211ull;
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash));
    return key;
}

}  // namespace

std::optional<FileStore> OpenKeptAside(const FileStore& classFolder, bool create) {
    const std::filesystem::path home = StateHome();
    const std::string address = classFolder.Address();
    if (home.empty() || address.empty()) return std::nullopt;
    const std::filesystem::path dir = home / "kamix" / FolderKey(address);
    std::error_code ec;
    // The error is not looked at here, because the check of the folder below decides.
    if (create) std::filesystem::create_directories(dir, ec);
    struct stat info {};
    // The user's own folder, and nobody else's: never one planted for them.
    if (::lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        // Also reached without `create` when the folder was never made. lstat looks at a link
        // itself, so a link to a folder ends here too.
        return std::nullopt;
    }
    // Comes after the owner check, and narrows a folder that already existed as well as a new one.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    FileStore aside(dir);
    // The note is only for people: its result is ignored, and the folder is returned even if it
    // could not be written.
    if (create && !aside.Exists("DOSSIER.TXT")) aside.WriteAtomic("DOSSIER.TXT", address + "\n");
    return aside;
}

}  // namespace kamix
