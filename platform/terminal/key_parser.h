// The terminal's input bytes turned into the program's key forms and into
// mouse reports. The parser is pure: it is fed bytes with the time they
// arrived and the current time, and knows nothing of file descriptors, so a
// new escape sequence is one table row and one test row.
//
// Typed UTF-8 arrives as its code page 437 byte; characters the code
// page lacks are dropped. Sequences the parser does not know are swallowed
// whole, never leaked as stray characters.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/key.h"

namespace kamix {

// One mouse report of the terminal, in cells counted from 1.
struct MouseReport {
    enum Kind { kPress, kRelease, kMotion };
    Kind kind = kMotion;
    // 0 left, 1 right, 2 middle: the mouse driver's button numbers. For a
    // release of the old report form, which does not say which button was
    // let go, -1.
    int button = 0;
    int col = 1, row = 1;
};

// What the parser throws away as it comes, after the first part of a
// control sequence or string that has grown past the longest any terminal
// sends: the rest of it, up to its end, in whatever reads it arrives.
enum class InputSkip : uint8_t { kNone, kSequenceParameters, kSequenceIntermediates, kString };

class KeyParser {
public:
    // How long a lone Escape waits for the rest of a sequence.
    static constexpr double kEscapeDelay = 0.05;

    // Bytes that arrived at time `now` (seconds on any steady clock).
    void Feed(std::string_view bytes, double now);
    // Settles an unfinished sequence whose time is up: a lone Escape becomes
    // the Escape key, "ESC O" Alt+O; any other unfinished sequence is
    // swallowed.
    void Expire(double now);
    // When Expire() has something to settle; nothing when no sequence waits
    // and nothing is being thrown away.
    std::optional<double> Deadline() const;

    bool HasKey() const { return !keys_.empty(); }
    // The oldest key not yet taken; no key when there is none.
    Key PopKey();
    bool HasMouse() const { return !mouse_.empty(); }
    MouseReport PopMouse();

private:
    void Scan();
    // Throws away the bytes of pending_ that belong to the rest of a
    // too-long sequence or string; false when pending_ ends inside it.
    bool SkipRest();

    std::string pending_;  // the start of a sequence not yet complete
    InputSkip skipping_ = InputSkip::kNone;
    double lastByteAt_ = 0;
    std::deque<Key> keys_;
    std::deque<MouseReport> mouse_;
};

}  // namespace kamix
