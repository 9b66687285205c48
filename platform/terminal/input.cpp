/*
 * Moves waiting bytes from the descriptor to the key parser without blocking. Pump() feeds the
 * parser, then passes mouse reports to the callback, while keys stay queued until popped. A
 * hang-up, once seen, is final.
 */
#include "platform/terminal/input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"

namespace kamix {
namespace {

// A flood of input (a long paste) is taken in slices, so that a wait still
// returns to the program between them.
constexpr int kReadsPerPump = 16;

}  // namespace

std::string FdByteSource::ReadAvailable() {
    if (hungUp_) return "";
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return "";
    // Input is tested before hang-up: when both are set, the remaining bytes are read first.
    if (!(p.revents & POLLIN)) {
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) hungUp_ = true;
        return "";
    }
    char buffer[4096];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) return std::string(buffer, static_cast<size_t>(n));
    // Zero is end of file; after EINTR or EAGAIN a later call tries again.
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) hungUp_ = true;
    return "";
}

TerminalInput::TerminalInput(ByteSource& source, std::function<double()> steadyClock,
                             std::function<void(const MouseReport&)> onMouse)
    : source_(source), steadyClock_(std::move(steadyClock)), onMouse_(std::move(onMouse)) {}

void TerminalInput::Pump() {
    for (int i = 0; i < kReadsPerPump; ++i) {
        const std::string bytes = source_.ReadAvailable();
        if (bytes.empty()) break;
        parser_.Feed(bytes, steadyClock_());
    }
    // Runs even when nothing was read: a lone Escape is settled by time alone.
    parser_.Expire(steadyClock_());
    while (parser_.HasMouse()) {
        const MouseReport report = parser_.PopMouse();
        if (onMouse_) onMouse_(report);
    }
}

Key TerminalInput::ReadKey() {
    Pump();
    return parser_.PopKey();
}

}  // namespace kamix
