// An exercise file: any bytes give the wanted exercise or an error. A
// record read keeps every count within its table (the element after the
// last line empty), holds no line end in a line, and reading again from it
// gives the same exercise.
#include <string>

#include "fuzz/fuzz_support.h"
#include "records/exercise_file.h"

namespace kamix {
namespace {

// A section read as whole lines holds no line end; the bottom lines after
// the first are fields, and a quoted field runs to its closing mark, line
// ends included.
template <size_t N>
void CheckSection(const std::array<std::string, N>& lines, int count, int most, bool wholeLines) {
    FUZZ_CHECK(count >= 0 && count <= most && most <= static_cast<int>(N) - 2);
    if (count > 0) FUZZ_CHECK(lines[static_cast<size_t>(count) + 1].empty());
    for (int k = 1; k <= count && wholeLines; ++k) {
        FUZZ_CHECK(lines[static_cast<size_t>(k)].find_first_of("\r\n") == std::string::npos);
    }
}

template <size_t N>
bool SameSection(const std::array<std::string, N>& a, const std::array<std::string, N>& b,
                 int count) {
    for (int k = 1; k <= count + 1 && k < static_cast<int>(N); ++k) {
        if (a[static_cast<size_t>(k)] != b[static_cast<size_t>(k)]) return false;
    }
    return true;
}

}  // namespace
}  // namespace kamix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kamix;
    fuzz::Input input(data, size);
    const int number = input.Byte() % 12;  // 0 and 11 are no exercise of a chapter
    const ReadResult<ExerciseRecord> read = ReadExerciseRecord(input.Rest(), number, {});
    if (!read.ok()) {
        FUZZ_CHECK(read.error() == kFileInputPastEnd);
        return 0;
    }
    const ExerciseRecord& r = *read;
    CheckSection(r.InstructionLines, r.InstructionCount, 4, true);
    CheckSection(r.StatementLines, r.StatementCount, 12, true);
    CheckSection(r.BottomLines, r.BottomCount, 2, false);
    FUZZ_CHECK(r.AnswerCount >= 0 && r.AnswerCount <= 10);
    const ReadResult<ExerciseRecord> again = ReadExerciseRecord(input.Rest(), number, r);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again->ExerciseType == r.ExerciseType && again->TimeLimit == r.TimeLimit &&
               again->ExData == r.ExData && again->AnswerCount == r.AnswerCount);
    FUZZ_CHECK(again->InstructionCount == r.InstructionCount &&
               again->StatementCount == r.StatementCount && again->BottomCount == r.BottomCount);
    FUZZ_CHECK(SameSection(again->InstructionLines, r.InstructionLines, r.InstructionCount));
    FUZZ_CHECK(SameSection(again->StatementLines, r.StatementLines, r.StatementCount));
    FUZZ_CHECK(SameSection(again->BottomLines, r.BottomLines, r.BottomCount));
    return 0;
}
