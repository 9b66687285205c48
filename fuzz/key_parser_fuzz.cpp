// The terminal's input: bytes in reads of any size, each with the time it
// arrived. Every key the parser gives is a character other than 0 or a
// known extended key;
// every mouse report moves the driver's pointer within the screen; nothing
// waits once the escape delay has passed; and the keys do not depend on how
// the bytes were cut into reads, as long as no pause parts them.
//
// Input: chunks of [pause in ms][length][bytes]; a pause of 0 joins the
// chunk to the one before.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/platform.h"
#include "platform/terminal/key_parser.h"
#include "platform/terminal/terminal_mouse.h"

namespace kamix {
namespace {

bool KnownScan(uint8_t scan) {
    return scan == scan::kShiftTab || (scan >= scan::kAltQ && scan <= scan::kAltM) ||
           (scan >= scan::kF1 && scan < scan::kF1 + 10) ||
           (scan >= scan::kHome && scan <= scan::kDelete) ||
           (scan >= scan::kShiftF1 && scan < scan::kAltF1 + 10);
}

void CheckKey(Key key) {
    if (key.IsChar()) {
        FUZZ_CHECK(key.Code() != 0);
    } else {
        FUZZ_CHECK(key.IsScan() && KnownScan(key.Code()));
    }
}

void CheckMouse(const MouseReport& r, TerminalMouse& mouse) {
    FUZZ_CHECK(r.kind == MouseReport::kPress || r.kind == MouseReport::kRelease ||
               r.kind == MouseReport::kMotion);
    FUZZ_CHECK(r.button >= -1 && r.button <= 2);
    FUZZ_CHECK(r.button >= 0 || r.kind == MouseReport::kRelease);
    mouse.Apply(r);
    const MouseDriver::Position p = mouse.ReadPosition();
    FUZZ_CHECK(p.h >= 0 && p.h < kCols * 8 && p.h % 8 == 0);
    FUZZ_CHECK(p.v >= 0 && p.v < kRows * 8 && p.v % 8 == 0);
    FUZZ_CHECK(p.buttons >= 0 && p.buttons <= 7);
    // Every report is read at once, so a button has been let go once at most.
    for (int b = 0; b < 3; ++b) {
        const int count = mouse.ReadRelease(b).count;
        FUZZ_CHECK(count == 0 || count == 1);
        if (r.kind == MouseReport::kRelease && r.button == b) FUZZ_CHECK(count == 1);
    }
}

struct Chunk {
    double at;
    std::string_view bytes;
};

// The keys of the chunks, each fed as one read; the groups of chunks that no
// pause parts also fed whole, for the comparison.
std::vector<Key> Keys(const std::vector<Chunk>& chunks, bool joined, TerminalMouse* mouse) {
    KeyParser parser;
    std::vector<Key> keys;
    auto take = [&] {
        while (parser.HasKey()) {
            keys.push_back(parser.PopKey());
            CheckKey(keys.back());
        }
        while (parser.HasMouse()) {
            const MouseReport r = parser.PopMouse();
            if (mouse) CheckMouse(r, *mouse);
        }
    };
    std::string group;
    double groupAt = 0;
    for (size_t i = 0; i < chunks.size(); ++i) {
        if (!joined) {
            parser.Feed(chunks[i].bytes, chunks[i].at);
            take();
            continue;
        }
        if (!group.empty() && chunks[i].at != groupAt) {
            parser.Feed(group, groupAt);
            take();
            group.clear();
        }
        group += chunks[i].bytes;
        groupAt = chunks[i].at;
    }
    if (!group.empty()) parser.Feed(group, groupAt);
    take();
    const double end = chunks.empty() ? 0 : chunks.back().at;
    if (const auto deadline = parser.Deadline()) {
        FUZZ_CHECK(*deadline <= end + KeyParser::kEscapeDelay);
    }
    parser.Expire(end + KeyParser::kEscapeDelay);
    take();
    FUZZ_CHECK(!parser.Deadline());
    return keys;
}

}  // namespace
}  // namespace kamix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kamix;
    fuzz::Input input(data, size);
    std::vector<Chunk> chunks;
    double now = 0;
    std::string_view rest = input.Rest();
    while (rest.size() >= 2) {
        now += static_cast<uint8_t>(rest[0]) / 1000.0;
        const size_t length = std::min<size_t>(static_cast<uint8_t>(rest[1]), rest.size() - 2);
        chunks.push_back({now, rest.substr(2, length)});
        rest.remove_prefix(2 + length);
    }
    TerminalMouse mouse(true, nullptr, nullptr);
    mouse.Reset();
    const auto piecewise = Keys(chunks, false, &mouse);
    const auto joined = Keys(chunks, true, nullptr);
    FUZZ_CHECK(piecewise == joined);
    return 0;
}
