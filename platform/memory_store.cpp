/*
 * Keeps a folder's files in a map from name to bytes, inside a State shared by the store and the
 * lock it hands out. Two kinds of exclusion are at work. The mutex covers one operation on the map
 * at a time, while the `locked` flag is the folder lock that Lock() sets and Hold clears; reads
 * and writes do not look at the flag, so callers must take the lock themselves. Writes and appends
 * go through Changing(), which applies the scripted failure, makes a missing file and stamps it.
 */
#include "platform/memory_store.h"

#include <algorithm>
#include <chrono>

namespace kamix {

// Lets the next one in when the save that took the lock is done.
class MemoryStore::Hold : public FolderLock::Hold {
public:
    explicit Hold(std::shared_ptr<State> state) : state_(std::move(state)) {}
    ~Hold() override {
        {
            // The flag changes under the mutex, or a thread in Lock() could test it, miss the
            // notification and sleep on to its deadline. The notification comes after the mutex is
            // free, so the woken thread need not wait for it.
            const std::lock_guard<std::mutex> guard(state_->mutex);
            state_->locked = false;
        }
        state_->lockFreed.notify_one();
    }

private:
    std::shared_ptr<State> state_;
};

MemoryStore::MemoryStore() : state_(std::make_shared<State>()) {}

void MemoryStore::Put(std::string_view name, std::string_view bytes) {
    const std::lock_guard<std::mutex> guard(state_->mutex);
    // Replaces whatever stands at the name, a folder included, and works even while FailChanges()
    // is in force.
    state_->entries[std::string(name)] = {std::string(bytes), false, ++state_->changes};
}

void MemoryStore::PutFolder(std::string_view name) {
    const std::lock_guard<std::mutex> guard(state_->mutex);
    state_->entries[std::string(name)] = {"", true, ++state_->changes};
}

std::optional<std::string> MemoryStore::Bytes(std::string_view name) const {
    const std::lock_guard<std::mutex> guard(state_->mutex);
    const auto found = state_->entries.find(name);
    if (found == state_->entries.end() || found->second.folder) return std::nullopt;
    return found->second.bytes;
}

void MemoryStore::FailChanges(int error) {
    const std::lock_guard<std::mutex> guard(state_->mutex);
    state_->failing = error;
}

const std::filesystem::path& MemoryStore::Dir() const {
    // Static because the caller gets a reference, which must outlast the call.
    static const std::filesystem::path kNowhere;  // not a folder of this computer
    return kNowhere;
}

std::vector<std::string> MemoryStore::Names() const {
    const std::lock_guard<std::mutex> guard(state_->mutex);
    std::vector<std::string> names;
    // Folders are listed too, and the map gives the names in byte order.
    for (const auto& [name, entry] : state_->entries) names.push_back(name);
    return names;
}

std::optional<StoreEntry> MemoryStore::Status(std::string_view name) const {
    const std::lock_guard<std::mutex> guard(state_->mutex);
    const auto found = state_->entries.find(name);
    if (found == state_->entries.end()) return std::nullopt;
    return StoreEntry{!found->second.folder, found->second.modified};
}

FileRead MemoryStore::Read(std::string_view name, size_t limit) const {
    const std::lock_guard<std::mutex> guard(state_->mutex);
    const auto found = state_->entries.find(name);
    if (found == state_->entries.end()) return {"", kFileNotFound};
    if (found->second.folder) return {"", kFilePathAccess};
    // A file of exactly `limit` bytes passes; one byte more gives the error and no bytes at all.
    if (found->second.bytes.size() > limit) return {"", kFileTooLarge};
    return {found->second.bytes, kFileOk};
}

int MemoryStore::ReadInPieces(std::string_view name,
                              const std::function<void(std::string_view)>& piece) const {
    // A copy, so that `piece` may use the store.
    const FileRead read = Read(name, std::string::npos);
    if (!read.ok()) return read.error;
    constexpr size_t kPiece = 1 << 16;
    // 150000 bytes come as 65536, 65536 and 18928; an empty file gives no call and still succeeds.
    // The views point into the local copy and end with this function.
    for (size_t at = 0; at < read.bytes.size(); at += kPiece) {
        piece(std::string_view(read.bytes).substr(at, kPiece));
    }
    return kFileOk;
}

// The caller holds the mutex, and `file` is good only while it does. On an error `file` is left as
// it was.
int MemoryStore::Changing(State& state, std::string_view name, Entry*& file) const {
    // Tested before the entry is made, so a failing store gains no empty file.
    if (state.failing != kFileOk) return state.failing;
    auto found = state.entries.find(name);
    if (found == state.entries.end())
        found = state.entries.emplace(std::string(name), Entry{}).first;
    if (found->second.folder) return kFilePathAccess;
    file = &found->second;
    file->modified = ++state.changes;
    return kFileOk;
}

int MemoryStore::WriteAtomic(std::string_view name, std::string_view bytes) const {
    const std::lock_guard<std::mutex> guard(state_->mutex);
    Entry* file = nullptr;
    // Counts on kFileOk being zero, as do the other callers of Changing().
    if (const int error = Changing(*state_, name, file)) return error;
    file->bytes = bytes;
    return kFileOk;
}

int MemoryStore::Append(std::string_view name, std::string_view start,
                        std::string_view bytes) const {
    const std::lock_guard<std::mutex> guard(state_->mutex);
    Entry* file = nullptr;
    if (const int error = Changing(*state_, name, file)) return error;
    // `start` goes only into a new or empty file. Appending "c\r\n" to a file that holds "a" gives
    // "a\r\nc\r\n", without `start`.
    if (file->bytes.empty()) {
        file->bytes = start;
    } else if (file->bytes.back() != '\n') {  // a line cut short is ended first
        file->bytes += "\r\n";
    }
    file->bytes += bytes;
    return kFileOk;
}

int MemoryStore::Rename(std::string_view from, std::string_view to) const {
    const std::lock_guard<std::mutex> guard(state_->mutex);
    State& state = *state_;
    if (state.failing != kFileOk) return state.failing;
    const auto source = state.entries.find(from);
    if (source == state.entries.end()) return kFileNotFound;
    // Comes after the search, so renaming a missing file to itself still reports it missing, and
    // before the move, which has nothing to do here.
    if (from == to) return kFileOk;
    const auto target = state.entries.find(to);
    // A file may replace a file and a folder a folder, but neither the other.
    if (target != state.entries.end() && target->second.folder != source->second.folder) {
        return kFilePathAccess;
    }
    // Moved out first, since the erase destroys the entry. Its stamp goes along unchanged.
    Entry moved = std::move(source->second);
    state.entries.erase(source);
    state.entries[std::string(to)] = std::move(moved);
    return kFileOk;
}

int MemoryStore::Remove(std::string_view name) const {
    const std::lock_guard<std::mutex> guard(state_->mutex);
    if (state_->failing != kFileOk) return state_->failing;
    const auto found = state_->entries.find(name);
    if (found == state_->entries.end()) return kFileNotFound;
    if (found->second.folder) return kFilePathAccess;
    state_->entries.erase(found);
    return kFileOk;
}

int MemoryStore::Lock(double patience, FolderLock& lock) const {
    std::unique_lock<std::mutex> guard(state_->mutex);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(patience));
    // The wait gives up the mutex, so the holder can work and release meanwhile. The flag is
    // tested before any sleep: with a patience of 0 a free lock is still taken.
    if (!state_->lockFreed.wait_until(guard, deadline, [&] { return !state_->locked; })) {
        return kFileLockHeld;
    }
    // The flag belongs to no thread, so a holder that calls Lock() again waits for itself until
    // the deadline and gets kFileLockHeld.
    state_->locked = true;
    guard.unlock();
    lock = FolderLock(std::make_unique<Hold>(state_));
    return kFileOk;
}

}  // namespace kamix
