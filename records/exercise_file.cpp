/*
 * Reads a chapter's exercise blocks one after another into a single record until the wanted one
 * has been read. BlockReader takes lines and fields from a DataReader in the exact order the block
 * has them, and each block is written over the one before. When the text runs out, an exception
 * ends the reading from any depth, and ReadExerciseRecord turns it into an error result.
 */
#include "records/exercise_file.h"

#include <algorithm>
#include <cstdio>

#include "platform/text.h"
#include "records/data_reader.h"

namespace kamix {
namespace {

// Thrown inside the reading when the text ends early.
struct PastEnd {};

// The order of the calls is the file's format: the block's number by TaggedNumber, then Block for
// the rest.
class BlockReader {
public:
    BlockReader(std::string_view bytes, ExerciseRecord& record)
        : in_(std::string(bytes)), record_(record) {}

    std::string Line() {
        auto line = in_.ReadLine();
        if (!line) throw PastEnd{};
        return *line;
    }
    std::string Field() {
        auto field = in_.ReadField();
        if (!field) throw PastEnd{};
        return *field;
    }
    int16_t Number() { return ToInt16(LeadingNumber(Field())); }
    // The number after the first character of a field ("#3", "T7").
    int16_t TaggedNumber() {
        const std::string field = Field();
        return ToInt16(field.empty() ? 0 : LeadingNumber(std::string_view(field).substr(1)));
    }

    void Block() {
        record_.ExerciseType = static_cast<ExerciseType>(TaggedNumber());
        std::string line = Line();
        Section(
            record_.InstructionLines, record_.InstructionCount, line,
            [&](const std::string& l) { return l == "$E"; }, [&] { return Line(); });
        line = Line();
        Section(
            record_.StatementLines, record_.StatementCount, line,
            [](const std::string& l) { return l == "$L" || l == "$R"; }, [&] { return Line(); });
        // The line that ended the section is still in `line`, and tells whether a bottom section
        // follows.
        if (line == "$L") {
            line = Line();
            // Only the first bottom line is read whole. The later ones are fields: a comma starts
            // a new element, and blank lines are skipped.
            Section(
                record_.BottomLines, record_.BottomCount, line,
                [](const std::string& l) { return l == "$R"; }, [&] { return Field(); });
        }
        record_.TimeLimit = Number();
        ExpectedAnswer();
    }

private:
    static int16_t ToInt16(double v) {
        // Clamped first, because casting a double outside the type's range is undefined: 40000
        // becomes 32767.
        return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
    }

    // Lines up to the one that ends the section. Each stored line is followed
    // by an empty element; lines that the table has no room for are read
    // and dropped. A section without lines leaves lines and count alone.
    template <size_t N, typename End, typename Next>
    void Section(std::array<std::string, N>& lines, int16_t& count, std::string& line, End end,
                 Next next) {
        // For 6 elements the room is 4: lines go to elements 1 to 4, and the clearing of the next
        // one reaches 5 at most.
        constexpr int kRoom = static_cast<int>(N) - 2;  // the last element stays ""
        for (int k = 1; !end(line); ++k) {
            if (k <= kRoom) {
                lines[k] = line;
                count = static_cast<int16_t>(k);
                lines[k + 1].clear();
            }
            line = next();
        }
    }

    void ExpectedAnswer() {
        switch (record_.ExerciseType) {
            case ExerciseType::kNumberedChoice:
            case ExerciseType::kCalculator:
                record_.ExpectedNumber() = Number();
                break;
            case ExerciseType::kLetteredChoice:
                record_.ExpectedTexts[1] = Field();
                break;
            case ExerciseType::kTimedFillIn:
            case ExerciseType::kFillIn: {
                const int n = Number();
                record_.AnswerCount = static_cast<int16_t>(std::clamp(n, 0, 10));
                // Runs to n, not to the 10 kept: with n = 12 the last two texts are still read, so
                // that the next block's number is found where it should be.
                for (int k = 1; k <= n; ++k) {
                    std::string text = Field();
                    if (k <= 10) record_.ExpectedTexts[k] = std::move(text);
                }
                break;
            }
            default:
                break;
        }
    }

    DataReader in_;
    ExerciseRecord& record_;
};

}  // namespace

std::string ExerciseFileName(std::string_view subjectCode, int chapter) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", chapter % 100);
    return std::string(subjectCode) + number + ".DAT";
}

ReadResult<ExerciseRecord> ReadExerciseRecord(std::string_view bytes, int number,
                                              ExerciseRecord start) {
    BlockReader reader(bytes, start);
    try {
        for (;;) {
            const int header = reader.TaggedNumber();
            reader.Block();
            // Compared only after the block is read, since the blocks before the wanted one also
            // fill the record. `start` is this function's own copy, so a failure leaves the
            // caller's record as it was.
            if (header == number) return start;
        }
    } catch (const PastEnd&) {
        return kFileInputPastEnd;
    }
}

ReadResult<ExerciseRecord> LoadExercise(const FileStore& files, std::string_view subjectCode,
                                        int chapter, int number, const ExerciseRecord& start) {
    return ReadFile(
        files, ExerciseFileName(subjectCode, chapter), kTextFileLimit,
        [&](std::string_view bytes) { return ReadExerciseRecord(bytes, number, start); });
}

}  // namespace kamix
