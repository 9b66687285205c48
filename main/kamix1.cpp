// KAMIX1, the main program, in the terminal it was started in or in a
// window of its own.
#include "main/program.h"
#include "platform/open_platform.h"

int main() {
    auto platform = kamix::OpenPlatform(kamix::FileStore("."));
    return kamix::RunProgram(*platform);
}
