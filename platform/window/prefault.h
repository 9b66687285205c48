// Memory about to be written for the first time, its pages made ready on a
// thread of its own. A window's picture is megabytes of fresh memory shared
// with the display: written straight away, it costs one page fault per
// page (some 1500 for a 1552 x 970 window), more than the drawing itself.
// Asked for ahead, the kernel maps the pages in one pass while the program
// goes on with its own start, and the first picture finds them ready.
#pragma once

#include <cstddef>
#include <thread>

namespace kamix {

class Prefault {
public:
    Prefault() = default;
    ~Prefault() { Wait(); }
    Prefault(const Prefault&) = delete;
    Prefault& operator=(const Prefault&) = delete;

    // Starts making the pages of `bytes` bytes from `begin` ready (after
    // those asked for before). The memory must stay mapped until Wait().
    // The contents are left as they are; a kernel that cannot do it
    // (before Linux 5.14) leaves the pages to fault when written.
    void Start(void* begin, size_t bytes);
    // Returns once the pages asked for are ready (at once if none were).
    void Wait();

private:
    std::thread thread_;
};

}  // namespace kamix
