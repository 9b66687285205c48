// KAMIX1, the main program, in the terminal it was started in or in a
// window of its own.
#include <cstdio>

#include "main/program.h"
#include "platform/open_platform.h"

int main() {
    auto platform = kamix::OpenPlatform(kamix::FileStore("."));
    const int status = kamix::RunProgram(*platform);
    const std::vector<std::string> notes = platform->ExitNotes();
    platform.reset();  // the terminal restored: the notes stay below the last screen
    for (const auto& note : notes) std::fprintf(stderr, "KAMIX1 : %s\n", note.c_str());
    return status;
}
