// What the fuzz targets share: the entry point libFuzzer calls, a check that
// stops the run with the property that failed, and a reader of the input's
// leading bytes. Each target asserts what must hold for any input, not only
// that nothing crashes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace kamix::fuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: does not hold: %s\n", file, line, what);
    std::abort();
}

// The input's bytes, taken from the front: the parameters of a run first,
// then the rest as the text under test.
class Input {
public:
    Input(const uint8_t* data, size_t size) : text_(reinterpret_cast<const char*>(data), size) {}
    // The next byte; 0 once the input has run out.
    uint8_t Byte() {
        if (text_.empty()) return 0;
        const auto b = static_cast<uint8_t>(text_.front());
        text_.remove_prefix(1);
        return b;
    }
    // The last `n` bytes (fewer when there are not so many), taken off.
    std::string_view Tail(size_t n) {
        n = std::min(n, text_.size());
        const std::string_view tail = text_.substr(text_.size() - n);
        text_.remove_suffix(n);
        return tail;
    }
    std::string_view Rest() const { return text_; }

private:
    std::string_view text_;
};

}  // namespace kamix::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::kamix::fuzz::Fail(#condition, __FILE__, __LINE__))
