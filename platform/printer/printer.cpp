// The printer of a real run. Lines and hard copies collect into one job,
// converted to UTF-8; the job goes to its destination at EndJob(): the
// default print queue, a named queue, or a text file of the program's
// directory that each job is appended to.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/fd_write.h"
#include "platform/printer/print_sink.h"
#include "platform/text.h"

namespace kamix {
namespace {

// A ready destination is asked again only after this long, so that a page
// of lines asks the print system once.
constexpr std::chrono::seconds kReadyKept{2};

// A printer file of the class folder, added to through the folder opened
// once: a link, a pipe or a device planted at its name is refused, never
// written through nor waited on, and a new one appears whole with the
// folder's write permissions, so that every account of the class prints.
class FileSink : public PrintSink {
public:
    FileSink(FileStore files, std::string name, PrintFileName names)
        : files_(std::move(files)),
          name_(std::move(name)),
          match_(names == PrintFileName::kAsWritten ? NameMatch::kExact : NameMatch::kAnyCase) {}
    bool Ready() override { return files_.Append(name_, "", "", match_) == kFileOk; }
    bool Send(std::string_view utf8) override {
        return files_.Append(name_, "", utf8, match_) == kFileOk;
    }

private:
    FileStore files_;
    std::string name_;
    NameMatch match_;
};

bool EndsWithTxt(std::string_view name) {
    if (name.size() < 4) return false;
    return SameIgnoringCase(name.substr(name.size() - 4), ".TXT");
}

bool HasControlCharacter(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 32 || b == 127;
    });
}

// A file destination stays in the program's directory: a plain name, not
// hidden. A queue name is never taken for an option of the print system.
bool Acceptable(std::string_view name) {
    if (HasControlCharacter(name)) return false;
    if (EndsWithTxt(name)) {
        return name.find_first_of("/\\") == std::string_view::npos && name.front() != '.';
    }
    return name.empty() || name.front() != '-';
}

class SpoolingPrinter : public Printer {
public:
    SpoolingPrinter(const FileStore& files, PrintFileName names)
        : files_(files), names_(names), sink_(OpenQueueSink("")) {}
    ~SpoolingPrinter() override { EndJob(); }

    bool SetDestination(std::string_view name) override {
        EndJob();
        readyUntil_.reset();
        if (!Acceptable(name)) {
            sink_.reset();
            return false;
        }
        const std::string utf8 = Utf8FromCp437(name);
        sink_ = EndsWithTxt(name) ? OpenFileSink(files_, utf8, names_) : OpenQueueSink(utf8);
        return true;
    }

    bool PrintLine(std::string_view line) override {
        if (!Ready()) return false;
        StartPageIfDue();
        job_ += Utf8FromCp437(line);
        job_ += '\n';
        return true;
    }

    void HardCopy(const TextScreen& screen) override {
        if (!Ready()) return;
        if (!job_.empty()) newPageDue_ = true;
        StartPageIfDue();
        for (int row = 1; row <= kRows; ++row) {
            std::string text = screen.RowUtf8(row);
            text.erase(text.find_last_not_of(' ') + 1);
            job_ += text;
            job_ += '\n';
        }
        newPageDue_ = true;  // whatever follows starts a page of its own
    }

    // A job that its destination did not take is kept and goes out with the
    // next one.
    void EndJob() override {
        if (job_.empty() || !sink_) return;
        if (sink_->Send(job_)) {
            job_.clear();
            newPageDue_ = false;
        } else {
            readyUntil_.reset();
        }
    }

private:
    bool Ready() {
        if (!sink_) return false;
        const auto now = std::chrono::steady_clock::now();
        if (readyUntil_ && now < *readyUntil_) return true;
        readyUntil_.reset();
        if (!sink_->Ready()) return false;
        readyUntil_ = now + kReadyKept;
        return true;
    }

    void StartPageIfDue() {
        if (newPageDue_) job_ += '\f';
        newPageDue_ = false;
    }

    FileStore files_;
    PrintFileName names_;
    std::unique_ptr<PrintSink> sink_;  // none for a refused destination
    std::string job_;                  // UTF-8, lines ended by a line feed
    bool newPageDue_ = false;
    std::optional<std::chrono::steady_clock::time_point> readyUntil_;
};

}  // namespace

std::unique_ptr<PrintSink> OpenFileSink(const FileStore& files, std::string name,
                                        PrintFileName names) {
    return std::make_unique<FileSink>(files, std::move(name), names);
}

std::unique_ptr<Printer> OpenPrinter(const FileStore& files, PrintFileName names) {
    return std::make_unique<SpoolingPrinter>(files, names);
}

}  // namespace kamix
