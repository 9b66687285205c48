/*
 * Answers each question afresh from the text files under /proc/PID and keeps nothing between
 * calls, so a rate needs two calls and a subtraction. Libraries and peak memory come from files of
 * the whole process; processor time and context switches are summed over its threads through
 * ForEachThread.
 */
#include "bench/process_stats.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace kamix::bench {
namespace {

std::filesystem::path Proc(pid_t pid) {
    return "/proc/" + std::to_string(pid);
}

// The value of a "Name:\tvalue" line of a status file; -1 when missing.
long StatusField(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // The colon keeps a name from matching a longer one; stol skips the tab and stops before
        // the unit, so "VmHWM:\t 5120 kB" gives 5120.
        if (line.starts_with(name + ":")) return std::stol(line.substr(name.size() + 1));
    }
    return -1;
}

template <typename Each>
void ForEachThread(pid_t pid, Each each) {
    std::error_code error;
    // With the error code, a process that is gone gives an empty loop, and the totals stay 0.
    for (const auto& task : std::filesystem::directory_iterator(Proc(pid) / "task", error)) {
        each(task.path());
    }
}

}  // namespace

std::vector<std::string> MappedLibraries(pid_t pid) {
    std::ifstream maps(Proc(pid) / "maps");
    // One library is mapped in several pieces, a line each; the set keeps one name.
    std::set<std::string> names;
    std::string line;
    while (std::getline(maps, line)) {
        const size_t slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string name = std::filesystem::path(line.substr(slash)).filename();
        if (name.find(".so") == std::string::npos || name.starts_with("ld-linux")) continue;
        names.insert(name);
    }
    return {names.begin(), names.end()};
}

long PeakResidentKb(pid_t pid) {
    return StatusField(Proc(pid) / "status", "VmHWM");
}

double CpuMilliseconds(pid_t pid) {
    double total = 0;
    ForEachThread(pid, [&](const std::filesystem::path& task) {
        std::ifstream in(task / "schedstat");
        unsigned long long ns = 0;
        if (in >> ns) total += static_cast<double>(ns) / 1e6;
    });
    return total;
}

uint64_t ContextSwitches(pid_t pid) {
    uint64_t total = 0;
    ForEachThread(pid, [&](const std::filesystem::path& task) {
        for (const char* field : {"voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"}) {
            const long n = StatusField(task / "status", field);
            // A missing field is -1, which would become a huge number once unsigned.
            if (n > 0) total += static_cast<uint64_t>(n);
        }
    });
    return total;
}

}  // namespace kamix::bench
