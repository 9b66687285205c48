// The shipped course played through: every exercise of every chapter, its
// expected answers typed, must end judged right and counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "exercises/runner.h"
#include "exercises/scoring.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "records/exercise_file.h"
#include "records/subjects.h"
#include "records/text_bank.h"
#include "tests/harness.h"

namespace kamix {
namespace {

// The keys that answer the loaded exercise right, each answer after a pause
// that outlasts the one-second wait between two blanks.
void TypeExpectedAnswers(test::Harness& h) {
    const ProgramState& g = h.g;
    auto answer = [&](const std::string& text, const char* end) {
        h.platform.Idle(2).Type(text).Type(end);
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
                TypeExpectedAnswers(h);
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
