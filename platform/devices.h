// The speaker and the printer of a real run, chosen for the machine the
// program runs on. The terminal backend owns one of each.
#pragma once

#include <functional>
#include <memory>

#include "platform/files.h"
#include "platform/platform.h"

namespace kamix {

// The desktop's audio output; without one, `bell` stands for the beep and
// tunes are silent.
std::unique_ptr<Speaker> OpenSpeaker(std::function<void()> bell);

// The printer: lines collect into one job that goes out at EndJob(), to the
// default print queue of the system until SetDestination() names another
// queue or a file of `files`.
std::unique_ptr<Printer> OpenPrinter(const FileStore& files);

}  // namespace kamix
