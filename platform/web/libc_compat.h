// What the platform's code takes from Linux's C library and Emscripten's
// lacks, declared for every source of the browser's platform (the build
// includes this header first; libc_compat.cpp gives the functions).
#pragma once

#include <stddef.h>
#include <sys/types.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

#ifdef __cplusplus
extern "C" {
#endif

// renameat() that, with RENAME_NOREPLACE, fails with EEXIST when the new
// name is taken. The page runs one thread: nothing comes between the look
// and the rename.
int renameat2(int oldDir, const char* oldName, int newDir, const char* newName, unsigned flags);

#ifdef __cplusplus
}
#endif
