#include "platform/dynamic_library.h"

#include <dlfcn.h>

namespace kamix {

// Lazy binding: only the functions called are bound, and the library is
// never closed (its threads may outlive any one user).
void* OpenLibrary(const char* soname) {
    return dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
}

void* FindSymbol(void* library, const char* name) {
    return library != nullptr ? dlsym(library, name) : nullptr;
}

}  // namespace kamix
