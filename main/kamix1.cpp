// KAMIX1, the main program, on the terminal it was started in.
#include "main/program.h"
#include "platform/terminal.h"

int main() {
    auto terminal = kamix::OpenTerminal(kamix::FileStore("."));
    return kamix::RunProgram(*terminal);
}
