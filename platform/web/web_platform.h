// The browser backend: the same program compiled to WebAssembly, its 80 x 25
// screen on the page's canvas, drawn with the VGA's font and colours as the
// window draws them; keys from the page's key events through the window's
// key tables, the pointer and touches through the same mouse driver, the
// class folder in the browser's own storage (the page mounts it at
// kWebClassFolder before the program starts and keeps it synced).
//
// The program's waits give the page back to the browser (ASYNCIFY) and sleep
// until an event of the page or the wait's real deadline: nothing runs while
// nothing is due.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace kamix {

// The class folder: the browser's storage, mounted by the page.
inline constexpr const char* kWebClassFolder = "/classe";
// Where the printer's lines go: a file of the class folder.
inline constexpr const char* kWebPrinterFile = "IMPRIME.TXT";
// The VGA font, unpacked, as the page's files hold it.
inline constexpr const char* kWebFontPath = "/police/vga8x16.psf";

// The page's canvas, drawn; nothing when the font cannot be read (the page
// then shows `problem`, in French).
std::unique_ptr<Platform> OpenWebPlatform(FileStore files, std::string* problem);

}  // namespace kamix
