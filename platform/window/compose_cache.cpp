/*
 * Tries once to create the folder and does not read mkdir's result; the overload without arguments
 * only supplies the user and home.
 */
#include "platform/window/compose_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace kamix {

void PrepareComposeCache(const std::filesystem::path& home, uid_t user) {
    if (user == 0 || !home.is_absolute()) return;
    struct stat st {};
    // stat follows links, so a home that is a link to a directory passes.
    if (stat(home.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    // mkdir never follows a link nor replaces what is there.
    mkdir((home / ".compose-cache").c_str(), 0700);
}

void PrepareComposeCache() {
    if (getuid() != geteuid() || getgid() != getegid()) return;
    const char* home = std::getenv("HOME");
    if (home != nullptr) PrepareComposeCache(home, geteuid());
}

}  // namespace kamix
