// The keyboard and mouse side of the terminal: bytes read from a source
// that never blocks, turned into keys and mouse reports by the key parser.
// The source is injectable, so tests feed it scripted reads.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/terminal/key_parser.h"
#include "platform/wall_clock.h"

namespace kamix {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The bytes waiting now, "" when there are none. Never blocks.
    virtual std::string ReadAvailable() = 0;
};

// The terminal's input descriptor, read with poll and read.
class FdByteSource : public ByteSource {
public:
    explicit FdByteSource(int fd) : fd_(fd) {}
    std::string ReadAvailable() override;
    // The terminal has gone (end of file, or the descriptor hung up).
    bool HungUp() const { return hungUp_; }
    int Fd() const { return fd_; }

private:
    int fd_;
    bool hungUp_ = false;
};

class TerminalInput {
public:
    // `steadyClock`: seconds on a clock that never jumps; `onMouse` takes
    // each mouse report as it is read.
    TerminalInput(ByteSource& source, std::function<double()> steadyClock,
                  std::function<void(const MouseReport&)> onMouse);

    // Reads what waits, passes on the mouse reports, and settles a lone
    // Escape whose delay is over.
    void Pump();
    // The oldest key read (no key when none); ReadKey() pumps first.
    Key PopKey() { return parser_.PopKey(); }
    Key ReadKey();
    // When an unfinished sequence must be settled (steady-clock seconds).
    std::optional<double> Deadline() const { return parser_.Deadline(); }

private:
    ByteSource& source_;
    std::function<double()> steadyClock_;
    std::function<void(const MouseReport&)> onMouse_;
    KeyParser parser_;
};

}  // namespace kamix
