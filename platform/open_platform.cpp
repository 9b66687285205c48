/*
 * Hands the file store to the one backend chosen; when no window opens the process ends here, so
 * no null window is returned.
 */
#include "platform/open_platform.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/terminal.h"
#include "platform/window.h"

namespace kamix {

std::unique_ptr<Platform> OpenPlatform(FileStore files) {
    // With only one of them a terminal, as in a pipe, the window is tried.
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return OpenTerminal(std::move(files));
    std::string problem;
    bool noDisplay = false;
    auto window = OpenWindow(std::move(files), &problem, &noDisplay);
    if (window) return window;
    if (noDisplay) {
        problem += " Ce programme doit être lancé dans un terminal ou depuis le bureau.";
    }
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::exit(1);
}

}  // namespace kamix
