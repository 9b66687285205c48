// A pupil's results file: any bytes give the 510 numbers or an error; what
// the table writes reads back the same table.
#include "fuzz/fuzz_support.h"
#include "records/results_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kamix;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ReadResult<ResultTable> read = ReadResultsFile(bytes);
    if (!read.ok()) {
        FUZZ_CHECK(read.error() == kFileInputPastEnd || read.error() == kFileBadData);
        return 0;
    }
    const ResultTable& table = *read;
    const std::string text = ResultsFileText(table.Scores, table.Attempts);
    const ReadResult<ResultTable> again = ReadResultsFile(text);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again->Scores == table.Scores && again->Attempts == table.Attempts);
    FUZZ_CHECK(ResultsFileText(again->Scores, again->Attempts) == text);
    return 0;
}
