// datconv: makes the shipped data files from their sources. Every NAME.txt
// of the source folder (UTF-8, any line ends) becomes NAME.DAT in the target
// folder, in code page 437 with CR LF line ends. A character that the code
// page lacks stops the conversion with the file and line that hold it. A
// target that already holds the same bytes is left untouched.
//
//   datconv SOURCE_DIR TARGET_DIR
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/data_source.h"

namespace fs = std::filesystem;

namespace {

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Converts one source; false with a message when a character has no byte.
bool Convert(const fs::path& source, std::string& out) {
    std::string text;
    if (!ReadFile(source, text)) {
        std::cerr << source.string() << ": cannot read\n";
        return false;
    }
    const kamix::ConvertedSource converted = kamix::ConvertSource(text);
    if (!converted.ok()) {
        std::cerr << source.string() << ":" << converted.badLine << ": \"" << converted.badChar
                  << "\" is not in code page 437\n";
        return false;
    }
    out = converted.bytes;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: datconv SOURCE_DIR TARGET_DIR\n";
        return 2;
    }
    const fs::path sourceDir = argv[1], targetDir = argv[2];
    std::error_code ec;
    if (!fs::is_directory(sourceDir, ec)) {
        std::cerr << sourceDir.string() << ": no such folder\n";
        return 1;
    }
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(sourceDir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            sources.push_back(entry.path());
        }
    }
    std::sort(sources.begin(), sources.end());
    fs::create_directories(targetDir);
    int failures = 0;
    for (const auto& source : sources) {
        std::string bytes;
        if (!Convert(source, bytes)) {
            ++failures;
            continue;
        }
        const fs::path target = targetDir / (source.stem().string() + ".DAT");
        std::string old;
        if (ReadFile(target, old) && old == bytes) continue;
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) {
            std::cerr << target.string() << ": cannot write\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
