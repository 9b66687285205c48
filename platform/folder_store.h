// The class folder as a folder of this computer, which other accounts may
// write to: every file is reached through the folder opened once (see
// folder.h), so that what a pupil plants at a name or at the folder's path
// gains nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/folder.h"

namespace kamix {

class FolderStore : public FileStoreBackend {
public:
    explicit FolderStore(std::filesystem::path dir);

    const std::filesystem::path& Dir() const override { return dir_; }
    // The folder's absolute path, its links resolved as far as it exists.
    std::string Address() const override;
    std::vector<std::string> Names() const override;
    std::optional<StoreEntry> Status(std::string_view name) const override;
    FileRead Read(std::string_view name, size_t limit) const override;
    int ReadInPieces(std::string_view name,
                     const std::function<void(std::string_view)>& piece) const override;
    int WriteAtomic(std::string_view name, std::string_view bytes) const override;
    void RemoveLeftTemporaries(std::string_view name) const override;
    int Append(std::string_view name, std::string_view start,
               std::string_view bytes) const override;
    int Rename(std::string_view from, std::string_view to) const override;
    int Remove(std::string_view name) const override;
    int Lock(double patience, FolderLock& lock) const override;

private:
    // The folder, opened at the first use and kept: every later file is
    // reached through this one descriptor, whatever the folder's path comes
    // to name. Null while it cannot be opened (it is tried again next time).
    const Folder* Opened() const;

    std::filesystem::path dir_;
    mutable std::mutex opening_;
    mutable Folder folder_;
};

// The atomic write of FileStore::WriteAtomic into `target`, with the
// temporary file named `.<target name>.<suffix>`, a new suffix from
// `nextSuffix` for each name already taken. Tests plant files at the names
// it will choose.
int WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                    const std::function<std::string()>& nextSuffix);

}  // namespace kamix
