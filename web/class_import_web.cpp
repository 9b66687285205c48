// The teacher's page's import: a file from another device put into the
// class folder by the program's own rules (tools/class/class_import.h).
// The page writes the file's bytes into a scratch file of the module's
// memory, calls kamix_class_import, then reads the report with the other
// functions; each answer stays valid until the next import.
#include <emscripten/emscripten.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/files.h"
#include "tools/class/class_import.h"

namespace {

kamix::classview::ImportReport last;
std::string findings;

}  // namespace

extern "C" {

// Imports `name` (UTF-8, as the other device named it), whose bytes the
// page wrote into `scratch`, into the folder `dir`; `agreed` 1 when the
// teacher agreed to replace a different file. The outcome: 0 added,
// 1 merged, 2 unchanged, 3 to ask, 4 replaced, 5 refused.
EMSCRIPTEN_KEEPALIVE int kamix_class_import(const char* dir, const char* name, const char* scratch,
                                            int agreed) {
    using namespace kamix::classview;
    std::ifstream in(scratch, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    last = ImportFile(kamix::FileStore(dir), name, bytes,
                      agreed != 0 ? Replacing::kAgreed : Replacing::kAsk);
    findings.clear();
    for (const std::string& line : last.findings) findings += line + "\n";
    return static_cast<int>(last.outcome);
}

// The folder's file the last import went to ("" when refused).
EMSCRIPTEN_KEEPALIVE const char* kamix_class_import_file() {
    return last.fileName.c_str();
}

// What was done, or why not (French, UTF-8).
EMSCRIPTEN_KEEPALIVE const char* kamix_class_import_message() {
    return last.message.c_str();
}

// The course checker's findings on a refused chapter, one a line.
EMSCRIPTEN_KEEPALIVE const char* kamix_class_import_findings() {
    return findings.c_str();
}

// The name the replaced file is kept under.
EMSCRIPTEN_KEEPALIVE const char* kamix_class_import_kept() {
    return last.keptAs.c_str();
}

}  // extern "C"
