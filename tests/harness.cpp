#include "tests/harness.h"

#include <fstream>
#include <random>
#include <sstream>

#include "platform/cp437.h"
#include "toolkit/screen.h"

namespace kamix::test {

ScratchDir::ScratchDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("kamix-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ScratchDir::Write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ScratchDir::Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool ScratchDir::Exists(const std::string& name) const {
    return std::filesystem::exists(path_ / name);
}

std::string DatLines(std::initializer_list<std::string_view> utf8Lines) {
    std::string out;
    for (auto line : utf8Lines) {
        out += Cp437(line);
        out += "\r\n";
    }
    return out;
}

Harness::Harness() : platform(dir.Path()), g(platform) { ApplyColourScheme(g); }

std::string Harness::Cells(int row, int col, int len) const {
    std::string text;
    for (int c = col; c < col + len && c <= kCols; ++c) {
        AppendUtf8(text, Cp437Glyph(platform.Char(row, c)));
    }
    return text;
}

}  // namespace kamix::test
