#include "platform/window/prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>

namespace kamix {

void Prefault::Start(void* begin, size_t bytes) {
    Wait();
    if (begin == nullptr || bytes == 0) return;
    // Whole pages: the first and last ones belong to the same mapping.
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t from = reinterpret_cast<uintptr_t>(begin) & ~(page - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(begin) + bytes + page - 1) & ~(page - 1);
    try {
        thread_ = std::thread([from, to] {
            // Write faults without writing: the pages become the process's
            // own, writable, with their contents kept. In steps, between which
            // the kernel lets the program's other threads change their memory
            // map (a thread's stack, a large allocation), which a single call
            // would hold up until its end.
            constexpr uintptr_t kStep = 256 * 1024;
            for (uintptr_t at = from; at < to; at += kStep) {
                const uintptr_t size = to - at < kStep ? to - at : kStep;
                if (madvise(reinterpret_cast<void*>(at), size, MADV_POPULATE_WRITE) != 0) return;
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the pages fault as they are written.
    }
}

void Prefault::Wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace kamix
