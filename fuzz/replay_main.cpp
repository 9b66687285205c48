// The fuzz targets' entry point outside libFuzzer: every file named on the
// command line, or found in a folder named there, goes through the target
// once. `make test` replays the seed corpus and every input a fuzzer once
// found at fault this way, in the ordinary build.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"

namespace {

int Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::cerr << file.string() << ": cannot be read\n";
        return 1;
    }
    std::cerr << file.filename().string() << "\n";
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int failures = 0, inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
        } else {
            files.push_back(path);
        }
        for (const auto& file : files) {
            failures += Replay(file);
            ++inputs;
        }
    }
    if (inputs == 0) {
        std::cerr << "no input to replay\n";
        return 1;
    }
    std::cout << inputs << " inputs replayed\n";
    return failures == 0 ? 0 : 1;
}
