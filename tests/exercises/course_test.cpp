// The shipped course played through: every exercise of every chapter, its
// expected answers typed, must end judged right and counted, each answer
// typed into a field that asked for keys that type it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "exercises/runner.h"
#include "exercises/scoring.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/text.h"
#include "records/exercise_file.h"
#include "records/subjects.h"
#include "records/text_bank.h"
#include "tests/harness.h"

namespace kamix {
namespace {

// What the two faces of the browser's touch keypad type: the digits; and
// the letters of a French keyboard in small letters (the fields take them
// for capitals) with the digits, the hyphen, the signs of a comparison and
// the space.
bool DigitFaceTypes(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}
bool LetterFaceTypes(std::string_view text) {
    static const std::string kTyped =
        AsciiLower(Cp437("0123456789azertyuiopqsdfghjklmwxcvbnéèàç-<=> "));
    return AsciiLower(text).find_first_not_of(kTyped) == std::string::npos;
}

// The keys that answer the loaded exercise right, each answer after a pause
// that outlasts the one-second wait between two blanks. Each field must ask
// for the keypad's face that types its answer: the digits for a number,
// the letters for anything else; the calculator asks for a calculation.
void TypeExpectedAnswers(test::Harness& h, const std::string& name) {
    const ProgramState& g = h.g;
    auto answer = [&](const std::string& text, const char* end) {
        const bool field = g.records.Exercise.ExerciseType != ExerciseType::kCalculator;
        h.platform.Idle(2).Then([&h, text, field, name] {
            const TextAsked asked = h.platform.Asked();
            if (!field) {
                EXPECT_EQ(asked, TextAsked::kCalculation) << name;
            } else if (DigitFaceTypes(text)) {
                EXPECT_EQ(asked, TextAsked::kDigits) << name << ": " << text;
            } else {
                EXPECT_EQ(asked, TextAsked::kLetters) << name << ": " << text;
                EXPECT_TRUE(LetterFaceTypes(text)) << name << ": no key types " << text;
            }
        });
        h.platform.Type(text).Type(end);
    };
    switch (g.records.Exercise.ExerciseType) {
        case ExerciseType::kNumberedChoice:
            answer(std::to_string(g.records.Exercise.ExpectedNumber()), "\r");
            break;
        case ExerciseType::kLetteredChoice:
            answer(g.records.Exercise.ExpectedTexts[1], "\r");
            break;
        case ExerciseType::kCalculator:
            answer(std::to_string(g.records.Exercise.ExpectedNumber()), "=");
            break;
        default:  // the blanks
            for (int k = 1; k <= g.records.Exercise.AnswerCount; ++k) {
                const std::string& expected = g.records.Exercise.ExpectedTexts[k];
                answer(expected.starts_with('\\') ? expected.substr(1) : expected, "\r");
            }
            break;
    }
    h.platform.Type(" ").Idle(1).Type("\r");  // the closing key, then the default button
}

TEST(ShippedCourse, EveryExercisePlayedWithItsExpectedAnswersIsRight) {
    test::Harness h;
    test::ShipCourse(h.dir);
    h.g.records.TextBank = *LoadTextBank(h.platform.Files());
    h.g.nav.Exercise.RandomMode = true;  // the runner returns after each exercise
    int played = 0;
    for (int subject = 1; subject <= 3; ++subject) {
        const SubjectTable& table = SubjectTableOf(subject);
        const int chapters = subject == 3 ? 2 : 10;  // the calculator's third is free use
        for (int chapter = 1; chapter <= chapters; ++chapter) {
            for (int exercise = 1; exercise <= 10; ++exercise) {
                ProgramState& g = h.g;
                g.nav.Exercise.Subject = static_cast<int16_t>(subject);
                g.nav.Exercise.Chapter = static_cast<int16_t>(chapter);
                g.nav.Exercise.ExerciseNo = static_cast<int16_t>(exercise);
                g.nav.Exercise.SubjectCode = table.code;
                g.nav.Exercise.SubjectTitle = table.title;
                g.nav.Exercise.ChapterTitle = ChapterTitleOf(table, chapter);
                const std::string name = g.nav.Exercise.SubjectCode + (chapter < 10 ? "0" : "") +
                                         std::to_string(chapter) + " #" + std::to_string(exercise);
                auto record = LoadExercise(h.platform.Files(), table.code, chapter, exercise,
                                           g.records.Exercise);
                ASSERT_TRUE(record.ok()) << name;
                g.records.Exercise = *std::move(record);
                TypeExpectedAnswers(h, name);
                const int row = ResultRow(subject, chapter);
                const int16_t attempts = g.records.Results.Attempts[row][1];
                const int16_t passes = g.records.Results.PassCount[row];
                ASSERT_FALSE(test::RunUntilScriptEnds([&] {
                    RunExercise(g.ui, g.records, g.nav.Exercise);
                })) << name
                    << " asked for more keys than its answers:\n"
                    << h.platform.Text();
                EXPECT_TRUE(h.platform.ScriptDone()) << name;
                EXPECT_EQ(g.records.Results.PassCount[row], passes + 1)
                    << name << " was not judged right:\n"
                    << h.platform.Text();
                EXPECT_EQ(g.records.Results.Attempts[row][1], attempts + 1) << name;
                ++played;
            }
        }
    }
    EXPECT_EQ(played, 220);
}

}  // namespace
}  // namespace kamix
