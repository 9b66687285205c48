// The build without the window backend (KAMIX_WITH_SDL off): the programs
// run in a terminal only.
#include "platform/window.h"

namespace kamix {

std::unique_ptr<Platform> OpenWindow(FileStore, std::string* problem, bool* noDisplay,
                                     WindowStartTimes*) {
    if (problem != nullptr) *problem = "Ce programme est construit sans fenêtre.";
    if (noDisplay != nullptr) *noDisplay = true;
    return nullptr;
}

}  // namespace kamix
