// Where a finished print job goes: a print queue of the system or a text
// file. The printer (printer.cpp) collects the job; a sink only says whether
// it can take one and takes it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/files.h"

namespace kamix {

class PrintSink {
public:
    virtual ~PrintSink() = default;
    // True when a job sent now would be taken. May ask the print system, so
    // callers do not ask for every line.
    virtual bool Ready() = 0;
    // Sends one job of UTF-8 text; false when it was not taken.
    virtual bool Send(std::string_view utf8) = 0;
};

// A print queue of the CUPS print system; "" is the default queue. Ready
// while the queue exists, accepts jobs and is not stopped. The print
// system's library is loaded (by `load`) when the sink is first asked;
// without it the sink is never ready.
struct CupsLibrary;
using CupsLoader = const CupsLibrary* (*)();
const CupsLibrary* Cups();
std::unique_ptr<PrintSink> OpenQueueSink(std::string queue, CupsLoader load = Cups);

// A text file of the folder `files` that each job is appended to. Ready
// while the file can be opened for appending; a symbolic link is not
// followed, and a pipe or a device is never ready. `names` says how the name
// is matched.
std::unique_ptr<PrintSink> OpenFileSink(const FileStore& files, std::string name,
                                        PrintFileName names);

}  // namespace kamix
