// A class folder kept in memory: for tests of the layers above the file
// interface that need a folder with no disk under it, or a disk that fails
// on cue, and the proof that those layers need nothing of a folder of this
// computer. Its files last as long as the store; one process shares them,
// and its lock keeps out the other threads.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/files.h"

namespace kamix {

class MemoryStore : public FileStoreBackend {
public:
    MemoryStore();

    // Puts a file in place as a teacher's copy would, outside the lock.
    void Put(std::string_view name, std::string_view bytes);
    // Puts a folder at `name`: never read, written nor replaced as a file.
    void PutFolder(std::string_view name);
    // The bytes of the file `name` (exactly as spelt); nothing when none.
    std::optional<std::string> Bytes(std::string_view name) const;
    // From now on every change (a write, an append, a rename, a removal)
    // fails with `error` and changes nothing, as on a full or read-only
    // disk; kFileOk makes them succeed again.
    void FailChanges(int error);

    const std::filesystem::path& Dir() const override;
    std::string Address() const override { return {}; }  // gone with the run
    std::vector<std::string> Names() const override;
    std::optional<StoreEntry> Status(std::string_view name) const override;
    FileRead Read(std::string_view name, size_t limit) const override;
    int ReadInPieces(std::string_view name,
                     const std::function<void(std::string_view)>& piece) const override;
    int WriteAtomic(std::string_view name, std::string_view bytes) const override;
    void RemoveLeftTemporaries(std::string_view) const override {}  // a write is never half done
    int Append(std::string_view name, std::string_view start,
               std::string_view bytes) const override;
    int Rename(std::string_view from, std::string_view to) const override;
    int Remove(std::string_view name) const override;
    int Lock(double patience, FolderLock& lock) const override;

private:
    struct Entry {
        std::string bytes;
        bool folder = false;
        int64_t modified = 0;
    };
    // Shared with the lock's hold, which may outlive the store.
    struct State {
        std::mutex mutex;
        std::condition_variable lockFreed;
        bool locked = false;
        std::map<std::string, Entry, std::less<>> entries;
        int64_t changes = 0;  // each change is later than the one before
        int failing = kFileOk;
    };
    class Hold;

    // The file to change at `name` (made when missing), or the error.
    int Changing(State& state, std::string_view name, Entry*& file) const;

    std::shared_ptr<State> state_;
};

}  // namespace kamix
