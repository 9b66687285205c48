// A printer that appends its lines, in UTF-8, to IMPRIMANTE.TXT in the
// program's directory.
#include <fstream>

#include "platform/cp437.h"
#include "platform/devices.h"

namespace kamix {
namespace {

class FilePrinter : public Printer {
public:
    explicit FilePrinter(std::filesystem::path path) : path_(std::move(path)) {}
    bool PrintLine(std::string_view line) override {
        // Opened and closed for each line, so nothing is held back between calls; append mode
        // keeps what the file already has.
        std::ofstream out(path_, std::ios::binary | std::ios::app);
        out << Utf8FromCp437(line) << '\n';
        return static_cast<bool>(out);
    }
    void HardCopy(const TextScreen& screen) override {
        for (int row = 1; row <= kRows; ++row) {
            // Taken in code page 437 because PrintLine converts to UTF-8 itself; a blank row still
            // gives an empty line, which keeps the rows in place.
            std::string text = screen.RowCp437(row);
            while (!text.empty() && text.back() == ' ') text.pop_back();
            PrintLine(text);
        }
    }
    void EndJob() override {}

private:
    std::filesystem::path path_;
};

}  // namespace

std::unique_ptr<Printer> OpenPrinter(const FileStore& files) {
    return std::make_unique<FilePrinter>(files.Resolve("IMPRIMANTE.TXT"));
}

}  // namespace kamix
