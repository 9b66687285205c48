// The speaker and the printer of a real run, chosen for the machine the
// program runs on. Each real backend (terminal, window) owns one of each.
#pragma once

#include <functional>
#include <memory>

#include "platform/files.h"
#include "platform/platform.h"

namespace kamix {

// The desktop's audio output, opened at the first sound (nothing is loaded
// before); without one, `bell` stands for the beep and the key tone, and
// tunes are silent.
std::unique_ptr<Speaker> OpenSpeaker(std::function<void()> bell);

// How a file destination's name is matched: as the class folder's files
// are, without regard to case (the program's own log); or exactly as
// written, so that a teacher's file of another case is never appended to.
enum class PrintFileName { kAnyCase, kAsWritten };

// The printer: lines collect into one job that goes out at EndJob(), to the
// default print queue of the system until SetDestination() names another
// queue or a file of `files`. The print system's library is loaded only
// when a queue is first asked whether it is ready.
std::unique_ptr<Printer> OpenPrinter(const FileStore& files,
                                     PrintFileName names = PrintFileName::kAnyCase);

}  // namespace kamix
