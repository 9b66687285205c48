// Print jobs through CUPS, the print system of the desktop, with its own
// library: no command is run and no shell sees the queue's name.
#include <cups/cups.h>

#include <string_view>

#include "platform/print_sink.h"

namespace kamix {
namespace {

constexpr const char* kJobTitle = "KAMIX";

// A destination looked up on the print server, freed at the end of scope.
class Destination {
  public:
    explicit Destination(const std::string& queue)
        : dest_(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.empty() ? nullptr : queue.c_str(),
                                 nullptr)) {}
    ~Destination() {
        if (dest_ != nullptr) cupsFreeDests(1, dest_);
    }
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    bool Found() const { return dest_ != nullptr; }
    const char* Name() const { return dest_->name; }
    // A missing attribute counts as its usual value.
    bool Accepting() const { return Option("printer-is-accepting-jobs", "true") == "true"; }
    bool Stopped() const { return Option("printer-state", "3") == "5"; }

  private:
    std::string_view Option(const char* name, const char* otherwise) const {
        const char* value = cupsGetOption(name, dest_->num_options, dest_->options);
        return value != nullptr ? value : otherwise;
    }
    cups_dest_t* dest_;
};

class QueueSink : public PrintSink {
  public:
    explicit QueueSink(std::string queue) : queue_(std::move(queue)) {}

    bool Ready() override {
        const Destination dest(queue_);
        return dest.Found() && dest.Accepting() && !dest.Stopped();
    }

    bool Send(std::string_view utf8) override {
        const Destination dest(queue_);
        if (!dest.Found()) return false;
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, dest.Name(), kJobTitle, 0, nullptr);
        if (job == 0) return false;
        const bool sent =
            cupsStartDocument(CUPS_HTTP_DEFAULT, dest.Name(), job, kJobTitle, CUPS_FORMAT_TEXT,
                              1) == HTTP_STATUS_CONTINUE &&
            cupsWriteRequestData(CUPS_HTTP_DEFAULT, utf8.data(), utf8.size()) ==
                HTTP_STATUS_CONTINUE &&
            cupsFinishDocument(CUPS_HTTP_DEFAULT, dest.Name()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
        if (!sent) cupsCancelJob(dest.Name(), job);
        return sent;
    }

  private:
    std::string queue_;
};

}  // namespace

std::unique_ptr<PrintSink> OpenQueueSink(std::string queue) {
    return std::make_unique<QueueSink>(std::move(queue));
}

}  // namespace kamix
