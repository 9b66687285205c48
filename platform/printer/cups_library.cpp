/*
 * Fills the function table on the first Cups() call and returns that same pointer, null included,
 * ever after.
 */
#include "platform/printer/cups_library.h"

namespace kamix {

const CupsLibrary* Cups() {
    static const CupsLibrary* const loaded =
        LoadLibraryTable<CupsLibrary>("libcups.so.2", [](void* library, CupsLibrary& table) {
            return true KAMIX_CUPS_FUNCTIONS(KAMIX_LIBRARY_RESOLVE);
        });
    return loaded;
}

}  // namespace kamix
