// KAMIX, the launcher: the title screen with its animation, then the main
// program KAMIX1 in its place, in a terminal or in a window as the launcher
// was (a window closed during the animation ends the launcher there). KAMIX1 is the one beside the
// launcher, never one of the current directory: that directory is the class folder, which pupils
// may write to, and a program placed there must not run.
#include <cstdio>
#include <optional>

#include "launcher/title.h"
#include "platform/open_platform.h"
#include "platform/process.h"

int main() {
    const kamix::FileStore files(".");
    std::optional<int> ended;
    {
        auto platform = kamix::OpenPlatform(files);
        kamix::DrawTitleScreen(*platform);
        kamix::AnimateTitle(*platform);
        ended = platform->EndRequested();
    }  // the terminal is restored, or the window closed, before the hand-over
    if (ended) return *ended;  // asked to end during the title: nothing is started
    const std::filesystem::path own = kamix::OwnDirectory();
    if (!own.empty()) kamix::StartProgram(kamix::FileStore(own), kamix::kMainProgram);
    std::fprintf(stderr, "Je ne trouve pas le programme %s dans le r\xC3\xA9pertoire %s.\n",
                 kamix::kMainProgram, own.empty() ? "du lanceur" : own.c_str());
    return 1;
}
