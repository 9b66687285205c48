// TXT.DAT: any bytes give a text bank of 120 lines, none holding a line end;
// the lines written back one per line read back the same.
#include <string>

#include "fuzz/fuzz_support.h"
#include "records/text_bank.h"

namespace kamix {
namespace {

std::string Written(const TextBank& bank) {
    std::string text;
    for (int n = 1; n <= TextBank::kLines; ++n) text += bank.Line(n) + "\r\n";
    return text;
}

bool Same(const TextBank& a, const TextBank& b) {
    for (int n = 0; n <= TextBank::kLines; ++n) {
        if (a.Line(n) != b.Line(n)) return false;
    }
    return true;
}

}  // namespace
}  // namespace kamix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kamix;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TextBank bank = ReadTextBank(bytes);
    FUZZ_CHECK(bank.Line(0).empty());
    for (int n = 1; n <= TextBank::kLines; ++n) {
        FUZZ_CHECK(bank.Line(n).find_first_of("\r\n\x1A") == std::string::npos);
        FUZZ_CHECK(bank.Line(n).size() <= size);
    }
    FUZZ_CHECK(Same(ReadTextBank(Written(bank)), bank));
    return 0;
}
