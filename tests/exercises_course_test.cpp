// The shipped course played through: every exercise of every chapter, its
// expected answers typed, must end judged right and counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "exercises/runner.h"
#include "exercises/scoring.h"
#include "main/files/exercise_file.h"
#include "main/files/text_bank.h"
#include "main/files/subjects.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "tests/harness.h"

namespace kamix {
namespace {

// The keys that answer the loaded exercise right, each answer after a pause
// that outlasts the one-second wait between two blanks.
void TypeExpectedAnswers(test::Harness& h) {
    Globals& g = h.g;
    auto answer = [&](const std::string& text, const char* end) {
        h.platform.Idle(2).Type(text).Type(end);
    };
    switch (g.ExerciseType) {
        case 1:
            answer(std::to_string(g.ExpectedNumber()), "\r");
            break;
        case 2:
            answer(g.ExpectedTexts[1], "\r");
            break;
        case 3:
            answer(std::to_string(g.ExpectedNumber()), "=");
            break;
        default:  // 7 and 8
            for (int k = 1; k <= g.AnswerCount; ++k) {
                const std::string& expected = g.ExpectedTexts[k];
                answer(expected.starts_with('\\') ? expected.substr(1) : expected, "\r");
            }
            break;
    }
    h.platform.Type(" ").Idle(1).Type("\r");  // the closing key, then the default button
}

TEST(ShippedCourse, EveryExercisePlayedWithItsExpectedAnswersIsRight) {
    test::Harness h;
    test::ShipCourse(h.dir);
    LoadTextBank(h.g);
    h.g.RandomMode = true;  // the runner returns after each exercise
    int played = 0;
    for (int subject = 1; subject <= 3; ++subject) {
        const SubjectTable& table = SubjectTableOf(subject);
        const int chapters = subject == 3 ? 2 : 10;  // the calculator's third is free use
        for (int chapter = 1; chapter <= chapters; ++chapter) {
            for (int exercise = 1; exercise <= 10; ++exercise) {
                Globals& g = h.g;
                g.Subject = static_cast<int16_t>(subject);
                g.Chapter = static_cast<int16_t>(chapter);
                g.ExerciseNo = static_cast<int16_t>(exercise);
                g.SubjectCode = table.code;
                g.SubjectTitle = table.title;
                g.ChapterTitle = ChapterTitleOf(table, chapter);
                const std::string name = g.SubjectCode + (chapter < 10 ? "0" : "") +
                                         std::to_string(chapter) + " #" + std::to_string(exercise);
                LoadExercise(g);
                TypeExpectedAnswers(h);
                g.ResultFlag() = kFalse;
                const int16_t attempts = g.Attempts[ResultRow(subject, chapter)][1];
                ASSERT_FALSE(test::RunUntilScriptEnds([&] { RunExercise(g); }))
                    << name << " asked for more keys than its answers:\n"
                    << h.platform.Text();
                EXPECT_TRUE(h.platform.ScriptDone()) << name;
                EXPECT_EQ(g.ResultFlag(), kTrue) << name << ":\n" << h.platform.Text();
                EXPECT_EQ(g.Attempts[ResultRow(subject, chapter)][1], attempts + 1) << name;
                ++played;
            }
        }
    }
    EXPECT_EQ(played, 220);
}

}  // namespace
}  // namespace kamix
