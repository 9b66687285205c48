// What a reader of a data file gives: the typed record, or the error number
// that says why there is none. Readers are pure functions from the file's
// bytes; reading the file itself is the caller's, with FileStore.
#pragma once

#include <optional>
#include <utility>

#include "platform/cp437.h"
#include "platform/files.h"

namespace kamix {

template <typename Record>
class ReadResult {
public:
    ReadResult(Record record) : record_(std::move(record)) {}  // NOLINT: a record is a result
    // Pre: error != kFileOk.
    ReadResult(FileError error) : error_(error) {}  // NOLINT: so is an error

    bool ok() const { return record_.has_value(); }
    // kFileOk when there is a record; kFileInputPastEnd when the text ends
    // before the record does; kFileBadData for a value the record cannot
    // hold; a file's own error number when it could not be read.
    FileError error() const { return error_; }

    // Pre: ok().
    const Record& operator*() const& { return *record_; }
    Record&& operator*() && { return std::move(*record_); }
    const Record* operator->() const { return &*record_; }

private:
    std::optional<Record> record_;
    FileError error_ = kFileOk;
};

// The largest file of each kind that the program reads, far above any real
// one (the largest shipped file is a few kilobytes): a larger file is not
// one of the program's files.
constexpr size_t kTextFileLimit = 1 << 20;     // TXT.DAT, the exercise files
constexpr size_t kResultsFileLimit = 1 << 20;  // the pupils' results
constexpr size_t kSmallFileLimit = 64 << 10;   // INI.DAT, PRENOM.DAT

// The errors after which a file's contents count as lost (missing, short,
// damaged, too large, not a file at all): the program goes on with its
// defaults and the next save replaces the file. Any other error (a file it
// may not read, a failing disk) leaves the file as it is.
constexpr bool ContentsLost(int error) {
    return error == kFileNotFound || error == kFileInputPastEnd || error == kFileBadData ||
           error == kFileTooLarge || error == kFilePathAccess;
}

// The file's bytes read with `files` (at most `limit` of them), in code page
// 437 (a file saved in UTF-8 converted, Cp437FromDataFile), then given to
// `reader`; a file that cannot be read gives its error number.
template <typename Reader>
auto ReadFile(const FileStore& files, std::string_view name, size_t limit, Reader reader)
    -> decltype(reader(std::string_view())) {
    const FileRead file = files.Read(name, limit);
    if (!file.ok()) return static_cast<FileError>(file.error);
    return reader(Cp437FromDataFile(file.bytes));
}

}  // namespace kamix
