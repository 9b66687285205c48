// The browser has no print queue the program could reach: the printer's
// default destination there is a text file of the class folder, which the
// teacher's page offers for download (a name ending in ".TXT" in the
// settings still chooses another file).
#include "platform/printer/print_sink.h"
#include "platform/web/web_platform.h"

namespace kamix {

const CupsLibrary* Cups() {
    return nullptr;
}

std::unique_ptr<PrintSink> OpenQueueSink(std::string /*queue*/, CupsLoader /*load*/) {
    return OpenFileSink(FileStore(kWebClassFolder), kWebPrinterFile, PrintFileName::kAsWritten);
}

}  // namespace kamix
