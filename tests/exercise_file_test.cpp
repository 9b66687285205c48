/*
 * Checks how exercise blocks are read from a chapter's text into the program state. The reader
 * fills one-based arrays and their counts in place, so an earlier block or an earlier call can
 * leave values behind; for this reason the tests also look at slots past the last line read. The
 * last test goes through the loading by subject, chapter and exercise number, where a failure
 * writes its messages and throws.
 */
#include <gtest/gtest.h>

#include "main/files/exercise_file.h"
#include "tests/harness.h"
#include "toolkit/places.h"

namespace kamix {
namespace {

// Three blocks: the third has no instruction lines and no bottom lines.
const std::string kThreeBlocks = test::DatLines({
    "#1", "T1", "Lis bien.", "$E", "Combien font 2 + 2 ?", "1. 3", "2. 4", "$L",
    "Tape le numéro.", "$R", "0", "2",
    "#2", "T8", "Complète.", "$E", "3 + ░ = 5", "$L", "Écris le nombre, vite.", "Vite, $R",
    "0", "1", "2",
    "#3", "T2", "$E", "Quelle lettre ?", "A. oui", "B. non", "$R", "0", "B",
});

TEST(ExerciseFile, BuildsTheFileName) {
    EXPECT_EQ(ExerciseFileName("CALC", 10), "CALC10.DAT");
    // A chapter below ten is padded to two digits, so 1 becomes 01.
    EXPECT_EQ(ExerciseFileName("MENT", 1), "MENT01.DAT");
}

TEST(ExerciseFile, LaterBlocksKeepTheSectionsTheyLeaveEmpty) {
    test::Harness h;
    ASSERT_EQ(ReadExerciseRecord(kThreeBlocks, 3, h.g), 0);
    EXPECT_EQ(h.g.ExerciseType, 2);
    EXPECT_EQ(h.g.ExpectedTexts[1], "B");
    EXPECT_EQ(h.g.StatementCount, 3);
    EXPECT_EQ(h.g.StatementLines[3], "B. non");
    EXPECT_EQ(h.g.StatementLines[4], "");
    // Instruction and bottom lines still hold those of exercise 2; its
    // first bottom line is read whole, the second was cut at the comma and
    // its rest ended the section.
    EXPECT_EQ(h.g.InstructionCount, 1);
    EXPECT_EQ(h.g.InstructionLines[1], "Compl\x8Ate.");
    EXPECT_EQ(h.g.BottomCount, 2);
    // The state holds text in code page 437, where \x90 is É. The literal is split because the c
    // that follows is a hexadecimal digit and would otherwise join the escape.
    EXPECT_EQ(h.g.BottomLines[1], "\x90" "cris le nombre, vite.");
    EXPECT_EQ(h.g.BottomLines[2], "Vite");
}

TEST(ExerciseFile, ReadsTheExpectedAnswerByType) {
    test::Harness h;
    ASSERT_EQ(ReadExerciseRecord(kThreeBlocks, 1, h.g), 0);
    EXPECT_EQ(h.g.ExerciseType, 1);
    EXPECT_EQ(h.g.ExpectedNumber(), 2);
    EXPECT_EQ(h.g.BottomLines[1], "Tape le num\x82ro.");
    // Marks the slots so that the checks below can tell a written one from one left alone. The
    // record gives a time limit of 5, then announces 3 answers, so slot 4 keeps its mark.
    for (auto& t : h.g.ExpectedTexts) t = "old";
    ASSERT_EQ(ReadExerciseRecord(test::DatLines({"#1", "T7", "$E", "a ░ b ░ c ░", "$R", "5", "3",
                                                 "un", "\"deux, trois\"", "Paris"}),
                                 1, h.g),
              0);
    EXPECT_EQ(h.g.TimeLimit, 5);
    EXPECT_EQ(h.g.AnswerCount, 3);
    EXPECT_EQ(h.g.ExpectedTexts[2], "deux, trois");
    EXPECT_EQ(h.g.ExpectedTexts[3], "Paris");
    EXPECT_EQ(h.g.ExpectedTexts[4], "old");
}

TEST(ExerciseFile, FillsTheLargestSectionsAndDropsWhatHasNoRoom) {
    test::Harness h;
    std::string block = "#1\r\nT8\r\n";
    for (int i = 1; i <= 6; ++i) block += "i" + std::to_string(i) + "\r\n";
    block += "$E\r\n";
    for (int i = 1; i <= 14; ++i) block += "s" + std::to_string(i) + "\r\n";
    // The $R behind b2 and b3 closes the section although it has no line of its own, and b3 is
    // dropped. The answer count 12 shares its line with the answers, of which ten fit.
    block += "$L\r\nb1\r\nb2,b3,$R\r\n0\r\n12";
    for (int i = 1; i <= 12; ++i) block += ",e" + std::to_string(i);
    block += "\r\n";
    ASSERT_EQ(ReadExerciseRecord(block, 1, h.g), 0);
    EXPECT_EQ(h.g.InstructionCount, 4);
    EXPECT_EQ(h.g.InstructionLines[4], "i4");
    EXPECT_EQ(h.g.InstructionLines[5], "");
    EXPECT_EQ(h.g.StatementCount, 12);
    EXPECT_EQ(h.g.StatementLines[12], "s12");
    EXPECT_EQ(h.g.StatementLines[13], "");
    EXPECT_EQ(h.g.BottomCount, 2);
    EXPECT_EQ(h.g.BottomLines[3], "");
    EXPECT_EQ(h.g.AnswerCount, 10);
    EXPECT_EQ(h.g.ExpectedTexts[10], "e10");
}

TEST(ExerciseFile, MissingFileAndMissingExerciseEndTheProgram) {
    struct Case {
        const char* file;
        const char* errorLine;
    };
    // With a null file nothing is written to the directory, which gives 53. The second file holds
    // exercise 1 alone, so the search for exercise 2 gives 62.
    for (const Case c : {Case{nullptr, "Erreur de lecture  53"},
                         Case{"#1\r\nT2\r\n$E\r\n$R\r\n0\r\nA\r\n", "Erreur de lecture  62"}}) {
        test::Harness h;
        h.g.TextBank[107] = "Erreur de lecture";
        h.g.TextBank[108] = "Fichier";
        h.g.TextBank[109] = " introuvable.";
        h.g.TextBank[66] = "Fin.";
        if (c.file) h.dir.Write("MENT04.DAT", c.file);
        h.g.SubjectCode = "MENT";
        h.g.Chapter = 4;
        h.g.ExerciseNo = 2;
        EXPECT_THROW(LoadExercise(h.g), FatalEnd);
        const auto lines = h.platform.Screen().Transcript();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], c.errorLine);
        EXPECT_EQ(lines[1], "Fichier MENT04.DAT introuvable.");
        EXPECT_EQ(lines[2], "Fin.");
        // The 21 cells are 17 of text, two spaces and the two digits of the code.
        EXPECT_EQ(h.Row(1).substr(0, 21), c.errorLine);
        EXPECT_EQ(h.platform.Attr(1, 1), 0x07);
    }
}

}  // namespace
}  // namespace kamix
