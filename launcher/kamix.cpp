// KAMIX, the launcher: the title screen with its animation, then the main
// program KAMIX1 of the current directory in its place.
#include <cstdio>

#include "launcher/title.h"
#include "platform/process.h"
#include "platform/terminal.h"

int main() {
    const kamix::FileStore files(".");
    {
        auto terminal = kamix::OpenTerminal(files);
        kamix::DrawTitleScreen(*terminal);
        kamix::AnimateTitle(*terminal);
    }  // the terminal is restored before the hand-over
    kamix::StartProgram(files, kamix::kMainProgram);
    std::fprintf(stderr, "Je ne trouve pas le programme %s dans le r\xC3\xA9pertoire courant.\n",
                 kamix::kMainProgram);
    return 1;
}
