// libcups, the print system's library, loaded the first time a job is meant
// for a print queue: a pupil who never prints, or whose jobs go to a text
// file, never maps it (nor the many libraries it brings: TLS, Kerberos,
// D-Bus, Avahi). The functions are reached through the table, never by their
// names (the program does not link libcups).
#pragma once

#include <cups/cups.h>

#include "platform/dynamic_library.h"

// The libcups functions the program calls, one row each.
#define KAMIX_CUPS_FUNCTIONS(ROW) \
    ROW(cupsGetNamedDest)         \
    ROW(cupsFreeDests)            \
    ROW(cupsGetOption)            \
    ROW(cupsCreateJob)            \
    ROW(cupsStartDocument)        \
    ROW(cupsWriteRequestData)     \
    ROW(cupsFinishDocument)       \
    ROW(cupsCancelJob)

namespace kamix {

struct CupsLibrary {
    KAMIX_CUPS_FUNCTIONS(KAMIX_LIBRARY_MEMBER)
};

// The loaded library; null when libcups is not installed (or lacks a
// function of the table), and then it is not tried again.
const CupsLibrary* Cups();

}  // namespace kamix
