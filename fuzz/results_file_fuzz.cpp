// A pupil's results file: any bytes give the 510 numbers or an error; what
// the table writes reads back the same table. A run put into the table
// lands whole in one of the five columns and leaves the others as they
// were (or, with five kept, drops the oldest); put again as the save wrote
// it, it changes nothing. A file base made from a name holds only plain
// characters.
//
// Input: switches (bits 0-2 the column the run was written to last, bit 3
// a save before, bit 4 that save's values those of that column), the run's
// 102 numbers at the end, and the file.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "records/results_file.h"

namespace kamix {
namespace {

RunValues RunOf(std::string_view bytes) {
    RunValues run;
    for (size_t i = 0; i + 1 < bytes.size() && i / 2 < 102; i += 2) {
        const auto v = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) << 8 |
                                            static_cast<uint8_t>(bytes[i + 1]));
        (i / 2 < 51 ? run.Scores[i / 2] : run.Attempts[i / 2 - 51]) = v;
    }
    return run;
}

void CheckMerge(const ResultTable& before, const RunValues& run,
                const std::optional<WrittenRun>& written) {
    ResultTable table = before;
    const int column = MergeRun(table, run, written);
    FUZZ_CHECK(column >= 1 && column <= 5);
    RunValues inUse = run;
    inUse.Scores[0] = 1;
    FUZZ_CHECK(ColumnValues(table, column) == inUse);
    bool othersKept = true, oldestDropped = column == 5;
    for (int c = 1; c <= 5; ++c) {
        if (c == column) continue;
        const RunValues now = ColumnValues(table, c);
        othersKept = othersKept && now == ColumnValues(before, c);
        oldestDropped = oldestDropped && c < kLastRun && now == ColumnValues(before, c + 1);
    }
    FUZZ_CHECK(othersKept || oldestDropped);
    // The next save of the same run finds its column by what it wrote.
    const ResultTable saved = table;
    const WrittenRun wrote{static_cast<int16_t>(column), ColumnValues(table, column)};
    FUZZ_CHECK(MergeRun(table, run, wrote) == column);
    FUZZ_CHECK(table.Scores == saved.Scores && table.Attempts == saved.Attempts);
}

void CheckFileBase(std::string_view name) {
    const std::string base = ResultsFileBase(name);
    FUZZ_CHECK(base.size() == std::min<size_t>(name.size(), 64));
    for (char c : base) {
        FUZZ_CHECK((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   c == '-' || c == '_');
    }
}

}  // namespace
}  // namespace kamix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kamix;
    fuzz::Input input(data, size);
    const uint8_t switches = input.Byte();
    const RunValues run = RunOf(input.Tail(204));
    const std::string_view bytes = input.Rest();
    CheckFileBase(bytes.substr(0, 80));
    const ReadResult<ResultTable> read = ReadResultsFile(bytes);
    if (!read.ok()) {
        FUZZ_CHECK(read.error() == kFileInputPastEnd || read.error() == kFileBadData);
        return 0;
    }
    const ResultTable& table = *read;
    const std::string text = ResultsFileText(table);
    const ReadResult<ResultTable> again = ReadResultsFile(text);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again->Scores == table.Scores && again->Attempts == table.Attempts);
    FUZZ_CHECK(ResultsFileText(*again) == text);

    std::optional<WrittenRun> written;
    if (switches & 8) {
        const int column = switches & 7;  // 0, 6 and 7 are no column
        written = WrittenRun{static_cast<int16_t>(column), run};
        if ((switches & 16) && column >= 1 && column <= 5) {
            written->Values = ColumnValues(table, column);
        }
    }
    CheckMerge(table, run, written);
    return 0;
}
