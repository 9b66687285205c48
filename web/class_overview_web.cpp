// The teacher's page's module: the class overview of kamix-classe, from the
// same code, made from the class folder that the page has loaded from the
// browser's storage. The page calls these functions by name (ccall); each
// answer stays valid until the next call.
#include <emscripten/emscripten.h>

#include <string>

#include "tools/class/class_report.h"

namespace {

struct Overview {
    int status = 0;    // 0 every file counted, 1 some left aside, 2 the folder unusable
    std::string text;  // the HTML page; the French reason when unusable
};
Overview last;

}  // namespace

extern "C" {

// Reads the folder `dir` (UTF-8 path) and makes its overview for today, as
// `kamix-classe --html` makes it; its status (as the tool's exit code: 0
// all counted, 1 a file or a journal line left aside, 2 unusable).
EMSCRIPTEN_KEEPALIVE int kamix_class_overview(const char* dir) {
    using namespace kamix::classview;
    const ClassRead read = ReadClassReport(dir, Today());
    if (!read.error.empty()) {
        last = {2, read.error};
    } else {
        const bool allCounted = read.folder.skipped.empty() && read.folder.journalSkipped.empty();
        last = {allCounted ? 0 : 1, ClassHtml(read.report)};
    }
    return last.status;
}

// The last overview's page, or why it could not be made (UTF-8).
EMSCRIPTEN_KEEPALIVE const char* kamix_class_overview_text() {
    return last.text.c_str();
}

}  // extern "C"
