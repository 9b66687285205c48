// Libraries that only some runs need (the sound, the print system, the
// window) are loaded at their first use with dlopen(3): a run that never
// needs one never maps it, and a machine without it runs on without that
// part. Each library has one loader in platform/ with a table of the
// functions it uses, one row per function, typed by the library's own
// header (the header gives the prototypes; nothing links the library).
#pragma once

namespace kamix {

// The library of that soname, opened for the rest of the process; null when
// it is not installed or cannot be loaded.
void* OpenLibrary(const char* soname);

// The address of `name` in `library`; null when the library lacks it.
void* FindSymbol(void* library, const char* name);

// Sets `function` to the library's function of that name; false when there
// is none.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(FindSymbol(library, name));
    return function != nullptr;
}

// The table of a library's functions: `resolve(library, table)` fills it
// (an && chain of KAMIX_LIBRARY_RESOLVE rows). Null when the library or one
// of its functions is missing. Call it once, to initialise a static.
template <typename Table, typename Resolver>
const Table* LoadLibraryTable(const char* soname, Resolver resolve) {
    void* library = OpenLibrary(soname);
    if (library == nullptr) return nullptr;
    static Table table;
    return resolve(library, table) ? &table : nullptr;
}

}  // namespace kamix

// A row of a library table: a pointer of the function's own type, under the
// function's own name. KAMIX_LIBRARY_RESOLVE fills one, within an && chain
// over `library` and `table`.
#define KAMIX_LIBRARY_MEMBER(name) decltype(&::name) name = nullptr;
#define KAMIX_LIBRARY_RESOLVE(name) &&::kamix::Resolve(library, #name, table.name)
