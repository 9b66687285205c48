// Print jobs through CUPS, the print system of the desktop, with its own
// library: no command is run and no shell sees the queue's name. Without the
// library on the machine no queue is ever ready.
#include <string_view>

#include "platform/printer/cups_library.h"
#include "platform/printer/print_sink.h"

namespace kamix {
namespace {

constexpr const char* kJobTitle = "KAMIX";

// A destination looked up on the print server, freed at the end of scope.
class Destination {
public:
    Destination(const CupsLibrary& cups, const std::string& queue)
        : cups_(cups),
          dest_(cups.cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.empty() ? nullptr : queue.c_str(),
                                      nullptr)) {}
    ~Destination() {
        if (dest_ != nullptr) cups_.cupsFreeDests(1, dest_);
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
        const char* value = cups_.cupsGetOption(name, dest_->num_options, dest_->options);
        return value != nullptr ? value : otherwise;
    }
    const CupsLibrary& cups_;
    cups_dest_t* dest_;
};

class QueueSink : public PrintSink {
public:
    QueueSink(std::string queue, CupsLoader load) : queue_(std::move(queue)), load_(load) {}

    bool Ready() override {
        const CupsLibrary* cups = load_();
        if (cups == nullptr) return false;
        const Destination dest(*cups, queue_);
        return dest.Found() && dest.Accepting() && !dest.Stopped();
    }

    bool Send(std::string_view utf8) override {
        const CupsLibrary* cups = load_();
        if (cups == nullptr) return false;
        const Destination dest(*cups, queue_);
        if (!dest.Found()) return false;
        const int job = cups->cupsCreateJob(CUPS_HTTP_DEFAULT, dest.Name(), kJobTitle, 0, nullptr);
        if (job == 0) return false;
        const bool sent = cups->cupsStartDocument(CUPS_HTTP_DEFAULT, dest.Name(), job, kJobTitle,
                                                  CUPS_FORMAT_TEXT, 1) == HTTP_STATUS_CONTINUE &&
                          cups->cupsWriteRequestData(CUPS_HTTP_DEFAULT, utf8.data(), utf8.size()) ==
                              HTTP_STATUS_CONTINUE &&
                          cups->cupsFinishDocument(CUPS_HTTP_DEFAULT, dest.Name()) <=
                              IPP_STATUS_OK_EVENTS_COMPLETE;
        if (!sent) cups->cupsCancelJob(dest.Name(), job);
        return sent;
    }

private:
    std::string queue_;
    CupsLoader load_;
};

}  // namespace

std::unique_ptr<PrintSink> OpenQueueSink(std::string queue, CupsLoader load) {
    return std::make_unique<QueueSink>(std::move(queue), load);
}

}  // namespace kamix
