// KAMIX in the browser: the launcher's title screen, then the main program,
// one after the other on the same page and the same screen (a page cannot
// start another program). The class folder is the browser's storage, which
// the page has mounted and filled before the program starts.
#include <string>

#include "launcher/title.h"
#include "main/program.h"
#include "platform/web/web_page.h"
#include "platform/web/web_platform.h"

int main() {
    std::string problem;
    auto platform = kamix::OpenWebPlatform(kamix::FileStore(kamix::kWebClassFolder), &problem);
    if (!platform) {
        kamix::kamix_page_ended(1);
        return 1;
    }
    kamix::DrawTitleScreen(*platform);
    kamix::AnimateTitle(*platform);
    const int status = platform->EndRequested() ? 0 : kamix::RunProgram(*platform);
    platform->Present();
    kamix::kamix_page_ended(status);
    return status;
}
