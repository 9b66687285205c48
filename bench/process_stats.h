// What /proc says of a running process: the shared libraries it has mapped,
// its peak resident set, the processor time it has used and how often it
// has been woken.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kamix::bench {

// The file names of the shared libraries mapped, without the dynamic loader
// itself, sorted.
std::vector<std::string> MappedLibraries(pid_t pid);

// VmHWM, the peak resident set, in kB; -1 when unknown.
long PeakResidentKb(pid_t pid);

// Processor time of all its threads so far, in milliseconds (the
// scheduler's own count, to the nanosecond).
double CpuMilliseconds(pid_t pid);

// Context switches of all its threads so far, voluntary and not: one each
// time a thread sleeps and is woken, or is put aside.
uint64_t ContextSwitches(pid_t pid);

}  // namespace kamix::bench
