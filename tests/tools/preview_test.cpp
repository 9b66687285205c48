// The teacher's preview draws every exercise of the shipped course exactly
// as the exercise runner shows it when it first waits for the pupil: the
// same characters in the same colours, cell by cell.
#include <gtest/gtest.h>

#include "exercises/runner.h"
#include "records/exercise_file.h"
#include "records/text_bank.h"
#include "tests/harness.h"
#include "tools/check/course.h"
#include "tools/preview/exercise_preview.h"

namespace kamix {
namespace {

// The runner's page of one exercise, as it stands one tick into its first
// wait (the headless script ends there); the runner starts from a fresh
// record, as the preview does.
TextScreen RunnerPage(test::Harness& h, const check::ChapterFile& chapter, int number) {
    ProgramState& g = h.g;
    g.records.PupilName = preview::kPupilName;
    g.records.Exercise = ExerciseRecord{};
    g.nav.Exercise = preview::ChoiceOf(chapter, number);
    TextScreen shown;
    h.platform.Idle(kClockTick).Then([&] { shown = h.platform.Screen(); });
    EXPECT_TRUE(test::RunUntilScriptEnds([&] { RunExercise(g.ui, g.records, g.nav.Exercise); }));
    return shown;
}

std::string Differences(const TextScreen& runner, const TextScreen& preview) {
    std::string text;
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kCols; ++col) {
            if (runner.At(row, col) != preview.At(row, col)) {
                text += "first difference at row " + std::to_string(row) + ", column " +
                        std::to_string(col) + "\nrunner:  " + runner.RowUtf8(row) +
                        "\npreview: " + preview.RowUtf8(row) + "\n";
                return text;
            }
        }
    }
    return text;
}

TEST(TeacherPreview, DrawsEveryShippedExerciseAsTheRunnerShowsIt) {
    test::Harness h;
    test::ShipCourse(h.dir);
    h.g.records.TextBank = *LoadTextBank(h.platform.Files());
    int drawn = 0;
    for (const check::ChapterFile& chapter : check::CourseFiles()) {
        const std::string bytes = h.dir.Read(chapter.fileName);
        for (int number = 1; number <= check::kExercisesPerFile; ++number) {
            const auto record = ReadExerciseRecord(bytes, number, ExerciseRecord{});
            ASSERT_TRUE(record.ok()) << chapter.fileName << " #" << number;
            const TextScreen preview =
                preview::DrawExercisePage(h.g.records.TextBank, chapter, number, *record);
            const TextScreen runner = RunnerPage(h, chapter, number);
            EXPECT_EQ(Differences(runner, preview), "") << chapter.fileName << " #" << number;
            ++drawn;
        }
    }
    EXPECT_EQ(drawn, 220);
}

// Each type's answers below the page, as the activity judges them.
TEST(TeacherPreview, SaysTheExpectedAnswerOfEachType) {
    ExerciseRecord numbered;
    numbered.ExerciseType = ExerciseType::kNumberedChoice;
    numbered.ExpectedNumber() = 3;
    ExerciseRecord lettered;
    lettered.ExerciseType = ExerciseType::kLetteredChoice;
    lettered.ExpectedTexts[1] = "B";
    ExerciseRecord calculator;
    calculator.ExerciseType = ExerciseType::kCalculator;
    calculator.ExpectedNumber() = 104;
    ExerciseRecord timed;
    timed.ExerciseType = ExerciseType::kTimedFillIn;
    timed.TimeLimit = 20;
    timed.AnswerCount = 2;
    timed.ExpectedTexts[1] = "\x82t\x82";  // "été" in code page 437
    timed.ExpectedTexts[2] = "\\18";
    ExerciseRecord unknown;
    unknown.ExerciseType = static_cast<ExerciseType>(4);  // no type has it
    const struct {
        const ExerciseRecord& record;
        std::vector<std::string> lines;
    } cases[] = {
        {numbered, {"Réponse attendue : 3 (le numéro de la bonne proposition)"}},
        {lettered, {"Réponse attendue : B (la lettre de la bonne proposition)"}},
        {calculator, {"Résultat attendu sur la calculatrice : 104"}},
        {timed,
         {"Réponses attendues, case par case :", "  case 1 : été",
          "  case 2 : 18   (en place : la suite de la ligne ne bouge pas)",
          "Temps pour chaque case : 20 secondes."}},
        {unknown, {"Le type 4 n'attend pas de réponse."}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(preview::ExpectedAnswers(c.record), c.lines) << TypeNumber(c.record.ExerciseType);
    }
}

}  // namespace
}  // namespace kamix
