// What a reader of a data file gives: the typed record, or the error number
// that says why there is none. Readers are pure functions from the file's
// bytes; reading the file itself is the caller's, with FileStore.
#pragma once

#include <optional>
#include <utility>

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

// The file's bytes read with `files`, then given to `reader`; a file that
// cannot be read gives its error number.
template <typename Reader>
auto ReadFile(const FileStore& files, std::string_view name, Reader reader)
    -> decltype(reader(std::string_view())) {
    const FileRead file = files.Read(name);
    if (!file.ok()) return static_cast<FileError>(file.error);
    return reader(file.bytes);
}

}  // namespace kamix
