// The exercise files: one per chapter (CALC01.DAT ... COMP02.DAT), each a
// sequence of blocks, one block per exercise. Loading an exercise reads the
// blocks in order up to the wanted one into the exercise record; sections
// that the wanted block leaves empty keep what the block before left, and
// a file's first block keeps what the exercise played last left.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "records/read_result.h"

namespace kamix {

// The exercise record. Each section's lines start at element 1; the element
// after the last line read is "".
struct ExerciseRecord {
    int16_t ExerciseType = 0;
    std::array<std::string, 6> InstructionLines;
    std::array<std::string, 14> StatementLines;
    std::array<std::string, 4> BottomLines;
    std::array<std::string, 11> ExpectedTexts;
    std::array<int16_t, 11> ExData{};  // 1 the expected number
    int16_t InstructionCount = 0;
    int16_t StatementCount = 0;
    int16_t BottomCount = 0;
    int16_t TimeLimit = 0;
    int16_t AnswerCount = 0;

    int16_t& ExpectedNumber() { return ExData[1]; }
    int16_t ExpectedNumber() const { return ExData[1]; }
};

// "CALC" and chapter 3 give "CALC03.DAT".
std::string ExerciseFileName(std::string_view subjectCode, int chapter);

// Reads the blocks of `bytes` over `start` until the block whose header
// carries `number`; kFileInputPastEnd when the text ends first.
ReadResult<ExerciseRecord> ReadExerciseRecord(std::string_view bytes, int number,
                                              ExerciseRecord start);

// The same from the chapter's file.
ReadResult<ExerciseRecord> LoadExercise(const FileStore& files, std::string_view subjectCode,
                                        int chapter, int number, const ExerciseRecord& start);

}  // namespace kamix
