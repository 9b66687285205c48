/*
 * Points the standard error at /dev/null while at least one guard lives: the first constructor
 * saves the real descriptor, the last destructor puts it back, and one mutex covers both the count
 * and the swap.
 */
#include "platform/audio/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace kamix {
namespace {

std::mutex quietMutex;
int quietCount = 0;   // the QuietStandardErrors alive
int savedError = -1;  // the standard error they replaced

}  // namespace

QuietStandardError::QuietStandardError() {
    std::lock_guard lock(quietMutex);
    if (quietCount++ > 0) return;
    // Text still buffered belongs to the old target, so it is flushed before the descriptor
    // changes.
    std::fflush(stderr);
    savedError = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (savedError >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
}

QuietStandardError::~QuietStandardError() {
    std::lock_guard lock(quietMutex);
    if (--quietCount > 0) return;
    std::fflush(stderr);
    if (savedError < 0) return;
    dup2(savedError, STDERR_FILENO);
    close(savedError);
    savedError = -1;
}

}  // namespace kamix
