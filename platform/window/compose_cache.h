// The keyboard's compose table, kept compiled between starts. Dead keys
// (the French ^ and ¨ before a letter) and the Compose key need libX11's
// table for the locale, which it otherwise parses afresh at every start of
// the window (about half a megabyte of text, a third of the time before the
// first picture). libX11 keeps the table compiled in the user's own cache
// folder when that folder exists (Compose(5): ~/.compose-cache), and
// rebuilds it there when its source changes or it is a day old; it never
// creates the folder itself.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace kamix {

// Creates `home`/.compose-cache, readable by its owner alone, when it is
// missing, so that libX11 fills it. Nothing for root (libX11 caches nothing
// in root's home), nor for a home that is not an absolute path or does not
// exist. An existing folder, or anything else of that name, is left as it
// is: libX11 itself checks that the folder is the user's and not writable by
// others. Errors are ignored: the table is then parsed as before.
void PrepareComposeCache(const std::filesystem::path& home, uid_t user);

// The same for this process's user and home folder (the HOME variable, as
// libX11 reads it), when its real and effective ids agree (libX11 caches
// nothing otherwise).
void PrepareComposeCache();

}  // namespace kamix
