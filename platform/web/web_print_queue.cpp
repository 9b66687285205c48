// The browser has no print queue the program could reach: the printer's
// default destination there is a text file of the class folder, kept in the
// browser's storage with the class's other files (a name ending in ".TXT"
// in the settings still chooses another file).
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
