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

// What an exercise asks, by the number its block's header carries. A number
// of no type can stand in a hand-edited file: the enum holds it as read, and
// the exercise then says that its type is unknown.
enum class ExerciseType : int16_t {
    kNumberedChoice = 1,  // a numbered proposal to pick
    kLetteredChoice = 2,  // a lettered proposal to pick
    kCalculator = 3,      // a result to reach on the calculator
    kFreeUse = 5,         // the calculator's free use: no question, never in a file
    kTimedFillIn = 7,     // blanks to fill, each in a time limit
    kFillIn = 8,          // blanks to fill
};

// The types whose answers are the blanks of the statement.
constexpr bool HasBlanks(ExerciseType type) {
    return type == ExerciseType::kTimedFillIn || type == ExerciseType::kFillIn;
}

// The type's number, as the file writes it and the messages show it.
constexpr int TypeNumber(ExerciseType type) {
    return static_cast<int>(type);
}

// The exercise record. Each section's lines start at element 1; the element
// after the last line read is "".
struct ExerciseRecord {
    kamix::ExerciseType ExerciseType{};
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
