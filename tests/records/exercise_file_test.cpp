/*
 * Feeds small course files, built in memory or in a scratch folder, to the exercise reader and
 * checks the record that comes out. A block starts with # and its number, then a T line with the
 * type, instruction lines, $E with the statement, an optional $L with the bottom lines, and $R
 * with the time limit and answers. The reader works over a starting record, so what a block leaves
 * out can survive from before. The last test goes through RunExercise instead, to see how a failed
 * read reaches the screen.
 */
#include "records/exercise_file.h"

#include <gtest/gtest.h>

#include "exercises/runner.h"
#include "tests/harness.h"
#include "toolkit/endings.h"

namespace kamix {
namespace {

// The record that `bytes` give for exercise `number`, read over `start`.
ExerciseRecord Read(const std::string& bytes, int number, ExerciseRecord start = {}) {
    // A failed read is reported without stopping the test, since gtest's ASSERT macros cannot be
    // used in a function that returns a value; the caller then gets an empty record.
    auto read = ReadExerciseRecord(bytes, number, std::move(start));
    EXPECT_TRUE(read.ok()) << "exercise " << number;
    return read.ok() ? *std::move(read) : ExerciseRecord{};
}

// Three blocks: the third has no instruction lines and no bottom lines.
const std::string kThreeBlocks = test::DatLines({
    "#1",
    "T1",
    "Lis bien.",
    "$E",
    "Combien font 2 + 2 ?",
    "1. 3",
    "2. 4",
    "$L",
    "Tape le numéro.",
    "$R",
    "0",
    "2",
    "#2",
    "T8",
    "Complète.",
    "$E",
    "3 + ░ = 5",
    "$L",
    "Écris le nombre, vite.",
    "Vite, $R",
    "0",
    "1",
    "2",
    "#3",
    "T2",
    "$E",
    "Quelle lettre ?",
    "A. oui",
    "B. non",
    "$R",
    "0",
    "B",
});

// The chapter is padded to two digits.
TEST(ExerciseFile, BuildsTheFileName) {
    EXPECT_EQ(ExerciseFileName("CALC", 10), "CALC10.DAT");
    EXPECT_EQ(ExerciseFileName("MENT", 1), "MENT01.DAT");
}

// Getting to exercise 3 passes through blocks 1 and 2, and each section is replaced only by a
// block that has lines for it.
TEST(ExerciseFile, LaterBlocksKeepTheSectionsTheyLeaveEmpty) {
    const ExerciseRecord r = Read(kThreeBlocks, 3);
    EXPECT_EQ(r.ExerciseType, ExerciseType::kLetteredChoice);
    EXPECT_EQ(r.ExpectedTexts[1], "B");
    EXPECT_EQ(r.StatementCount, 3);
    EXPECT_EQ(r.StatementLines[3], "B. non");
    EXPECT_EQ(r.StatementLines[4], "");
    // Instruction and bottom lines still hold those of exercise 2; its
    // first bottom line is read whole, the second was cut at the comma and
    // its rest ended the section.
    EXPECT_EQ(r.InstructionCount, 1);
    EXPECT_EQ(r.InstructionLines[1], "Compl\x8Ate.");
    EXPECT_EQ(r.BottomCount, 2);
    // The literal is split because c is a hex digit: unsplit, the escape would swallow it and no
    // longer be the single byte for É.
    EXPECT_EQ(r.BottomLines[1],
              "\x90"
              "cris le nombre, vite.");
    EXPECT_EQ(r.BottomLines[2], "Vite");
}

TEST(ExerciseFile, ReadsTheExpectedAnswerByType) {
    ExerciseRecord r = Read(kThreeBlocks, 1);
    EXPECT_EQ(r.ExerciseType, ExerciseType::kNumberedChoice);
    EXPECT_EQ(r.ExpectedNumber(), 2);
    EXPECT_EQ(r.BottomLines[1], "Tape le num\x82ro.");
    // Marks every slot, so that those the next read leaves alone can be told apart.
    for (auto& t : r.ExpectedTexts) t = "old";
    // After $R this type gives the time limit 5, the count 3, then three answers; quotes keep the
    // comma inside "deux, trois". Slot 4 lies past the count and stays "old".
    r = Read(test::DatLines({"#1", "T7", "$E", "a ░ b ░ c ░", "$R", "5", "3", "un",
                             "\"deux, trois\"", "Paris"}),
             1, r);
    EXPECT_EQ(r.TimeLimit, 5);
    EXPECT_EQ(r.AnswerCount, 3);
    EXPECT_EQ(r.ExpectedTexts[2], "deux, trois");
    EXPECT_EQ(r.ExpectedTexts[3], "Paris");
    EXPECT_EQ(r.ExpectedTexts[4], "old");
}

// Each section gets more than it can hold: 6 instruction lines for 4 places, 14 statement lines
// for 12, 3 bottom lines for 2 and 12 answers for 10. The surplus must still be read past, or the
// $E, $L and $R after it would be missed.
TEST(ExerciseFile, FillsTheLargestSectionsAndDropsWhatHasNoRoom) {
    std::string block = "#1\r\nT8\r\n";
    for (int i = 1; i <= 6; ++i) block += "i" + std::to_string(i) + "\r\n";
    block += "$E\r\n";
    for (int i = 1; i <= 14; ++i) block += "s" + std::to_string(i) + "\r\n";
    block += "$L\r\nb1\r\nb2,b3,$R\r\n0\r\n12";
    for (int i = 1; i <= 12; ++i) block += ",e" + std::to_string(i);
    block += "\r\n";
    const ExerciseRecord r = Read(block, 1);
    EXPECT_EQ(r.InstructionCount, 4);
    EXPECT_EQ(r.InstructionLines[4], "i4");
    EXPECT_EQ(r.InstructionLines[5], "");
    EXPECT_EQ(r.StatementCount, 12);
    EXPECT_EQ(r.StatementLines[12], "s12");
    EXPECT_EQ(r.StatementLines[13], "");
    EXPECT_EQ(r.BottomCount, 2);
    EXPECT_EQ(r.BottomLines[3], "");
    EXPECT_EQ(r.AnswerCount, 10);
    EXPECT_EQ(r.ExpectedTexts[10], "e10");
}

TEST(ExerciseFile, MissingFileAndMissingExerciseEndTheProgram) {
    struct Case {
        const char* file;
        const char* errorLine;
    };
    // The first case has no file at all; the second has a file that ends after exercise 1 while
    // exercise 2 is asked for.
    for (const Case c : {Case{nullptr, "Erreur de lecture  53"},
                         Case{"#1\r\nT2\r\n$E\r\n$R\r\n0\r\nA\r\n", "Erreur de lecture  62"}}) {
        test::Harness h;
        h.g.records.TextBank[TextLine::kReadError] = "Erreur de lecture";
        h.g.records.TextBank[TextLine::kTheFile] = "Fichier";
        h.g.records.TextBank[TextLine::kNotFoundOrDamaged] = " introuvable.";
        h.g.records.TextBank[TextLine::kAskForHelp] = "Fin.";
        if (c.file) h.dir.Write("MENT04.DAT", c.file);
        h.g.nav.Exercise.SubjectCode = "MENT";
        h.g.nav.Exercise.Chapter = 4;
        h.g.nav.Exercise.ExerciseNo = 2;
        EXPECT_THROW(RunExercise(h.g.ui, h.g.records, h.g.nav.Exercise), FatalEnd);
        const auto lines = h.platform.Screen().Transcript();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], c.errorLine);
        // The program puts the space before the file name, while the one after it belongs to the
        // text line itself.
        EXPECT_EQ(lines[1], "Fichier MENT04.DAT introuvable.");
        EXPECT_EQ(lines[2], "Fin.");
        EXPECT_EQ(h.Row(1).substr(0, 21), c.errorLine);
        EXPECT_EQ(h.platform.Attr(1, 1), 0x07);
    }
}

}  // namespace
}  // namespace kamix
