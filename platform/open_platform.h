// The backend a real run takes, the same for both programs: the terminal
// when the standard input and output are one; else a window of its own when
// a display can be reached (started from the desktop or a file manager);
// else the program says why on the standard error and ends (status 1).
#pragma once

#include <memory>

#include "platform/platform.h"

namespace kamix {

std::unique_ptr<Platform> OpenPlatform(FileStore files);

}  // namespace kamix
