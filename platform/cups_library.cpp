/*
 * Loads the print library and fills its function table on the first call, keeping the result, null
 * included, for later ones.
 */
#include "platform/cups_library.h"

namespace kamix {
namespace {

constexpr const char* kSoname = "libcups.so.2";

const CupsLibrary* Load() {
    void* library = OpenLibrary(kSoname);
    if (library == nullptr) return nullptr;
    static CupsLibrary table;
    // One missing function rejects the whole table.
    if (!(true KAMIX_CUPS_FUNCTIONS(KAMIX_LIBRARY_RESOLVE))) return nullptr;
    return &table;
}

}  // namespace

const CupsLibrary* Cups() {
    static const CupsLibrary* const loaded = Load();
    return loaded;
}

}  // namespace kamix
