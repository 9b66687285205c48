#include "exercises/activities/fill_in.h"

#include <gtest/gtest.h>

#include "tests/exercises/fixture.h"
#include "toolkit/wait.h"

namespace kamix {
namespace {

using test::ExerciseHarness;
using Sound = RecordingSpeaker::Sound;

// A type 8 record of one statement line and its expected texts.
void LoadLine(ExerciseHarness& h, std::string_view line, std::vector<std::string> expected) {
    std::string block = test::DatLines({"#1", "T8", "$E"}) + Cp437(line) + "\r\n" +
                        test::DatLines({"$L", "Complète.", "$R", "0"}) +
                        std::to_string(expected.size());
    for (const auto& e : expected) block += "," + Cp437(e);
    auto read = ReadExerciseRecord(block + "\r\n", 1, h.g.records.Exercise);
    ASSERT_TRUE(read.ok());
    h.g.records.Exercise = *std::move(read);
}

// Statement lines are written from column 4 of row 10.
std::string StatementRow(const ExerciseHarness& h) {
    return h.Trimmed(10).substr(3);
}

struct WorkedLine {
    const char* line;
    std::vector<std::string> expected;
    std::vector<std::string> typed;
    const char* afterwards;
};

TEST(FillInBlanks, ClosesTheLineUpAroundEachAnswer) {
    const std::vector<WorkedLine> cases = {
        // The text moves left under a shorter answer; a blank after the full
        // stop wipes the character left over at the end.
        {"Le chat ░░░░ sur le ░░░░ .",
         {"dort", "lit"},
         {"dort", "lit"},
         "Le chat dort sur le lit ."},
        // In place: the text after the blank keeps its columns.
        {"12 + ░░░ = 20", {"\\8"}, {"8"}, "12 + 8   = 20"},
        // A normal blank stops closing up at an in-place blank further on.
        {"ab ░░░░ cd ░░░ ef", {"x", "\\y"}, {"x", "y"}, "ab x cd    y   ef"},
        // Only the rest of the in-place blank's own word closes up.
        {"le ░░░░s sont là", {"\\chat"}, {"cha"}, "le chas  sont là"},
    };
    for (const auto& c : cases) {
        ExerciseHarness h;
        LoadLine(h, c.line, c.expected);
        for (const auto& answer : c.typed) h.Answer(answer);
        EXPECT_NE(h.PlayFillIn(), Outcome::kAbandoned);
        EXPECT_EQ(StatementRow(h), c.afterwards) << c.line;
    }
}

// A hand-edited line whose blank runs far past the screen (40000 cells):
// the field ends at column 80, the answer is taken and judged, and the
// cursor never leaves the screen.
TEST(FillInBlanks, ABlankPastTheScreenEndsAtItsEdge) {
    std::string line = "a ";
    for (int i = 0; i < 40000; ++i) line += "░";
    ExerciseHarness h;
    LoadLine(h, line, {"sept"});
    h.platform.Idle(2).Type("sept").Then([&] {
        EXPECT_EQ(h.platform.Screen().CaretRow(), 10);
        EXPECT_EQ(h.platform.Screen().CaretCol(), 10);
    });
    h.platform.Type("\r");
    EXPECT_EQ(h.PlayFillIn(), Outcome::kRight);
}

TEST(FillInBlanks, TheSecondFieldOpensOverTheMovedRun) {
    ExerciseHarness h;
    LoadLine(h, "Le ░░░░░░ et le ░░░░ .", {"chat", "lion"});
    int caretCol = 0;
    std::string underCaret;
    h.Answer("chat");
    h.platform.Idle(1.5).Then([&] {
        caretCol = h.g.ui.Screen().CaretCol();
        underCaret = h.Cells(10, caretCol, 5);
    });
    h.platform.Type("lion\r");
    const Outcome outcome = h.PlayFillIn();
    // The run stood at position 17 of the line, column 20; "chat" is two
    // characters shorter than its blank.
    EXPECT_EQ(caretCol, 18);
    EXPECT_EQ(underCaret, "░░░░ ");
    EXPECT_EQ(StatementRow(h), "Le chat et le lion .");
    EXPECT_EQ(outcome, Outcome::kRight);
}

TEST(FillInBlanks, CapitalisesTheFirstLetterOnlyWhereTheExpectedTextHasOne) {
    struct Case {
        const char* expected;
        const char* typed;
        bool right;
        const char* shown;  // the answer as the statement shows it once judged
    };
    for (const Case& c :
         {Case{"Paris", "PARIS", true, "Paris"}, Case{"PARIS", "PARIS", false, "Paris"},
          Case{"paris", "Paris", true, "paris"}, Case{"Paris", "paris", true, "Paris"}}) {
        ExerciseHarness h;
        LoadLine(h, "La capitale est ░░░░░ .", {c.expected});
        h.Answer(c.typed);
        EXPECT_EQ(h.PlayFillIn(), c.right ? Outcome::kRight : Outcome::kWrong)
            << c.expected << " " << c.typed;
        EXPECT_EQ(StatementRow(h), "La capitale est " + std::string(c.shown) + " .");
    }
}

TEST(FillInBlanks, AWrongBlankIsCorrectedAndTheNextStillAsked) {
    ExerciseHarness h;
    LoadLine(h, "░░ + ░░ = 5", {"2", "3"});
    h.g.ui.PrinterOn = true;
    std::string betweenRow21, betweenRow22, betweenRow23;
    h.Answer("4");
    h.platform.Idle(1.5).Then([&] {
        betweenRow21 = h.Trimmed(21);
        betweenRow22 = h.Trimmed(22);
        betweenRow23 = h.Trimmed(23);
    });
    h.Answer("3");
    EXPECT_EQ(h.PlayFillIn(), Outcome::kWrong);
    EXPECT_EQ(StatementRow(h), "4 + 3 = 5");
    const auto& ct = h.g.ui.ColourTable;
    EXPECT_EQ(h.platform.Attr(10, 4), Attribute(ct[Slot::kBrightRed], Colour::kBlack));  // wrong
    EXPECT_EQ(h.platform.Attr(10, 8), Attribute(ct[Slot::kWhite], Colour::kBlack));
    // Between the blanks: the encouragement gone, the question again and the
    // call to go on.
    EXPECT_EQ(betweenRow21, "");
    EXPECT_EQ(betweenRow22, std::string(35, ' ') + "Complète.");
    EXPECT_EQ(betweenRow23, std::string(34, ' ') + "Bloc suivant");
    ASSERT_EQ(h.platform.printer.lines.size(), 2u);
    EXPECT_EQ(h.platform.printer.lines[0].substr(29),
              Cp437("Réponse : 4") + std::string(14, ' ') + " - FAUX -");
    EXPECT_EQ(h.platform.printer.lines[1].substr(29),
              Cp437("Réponse : 3") + std::string(14, ' ') + " - JUSTE -");
}

// The second answer typed during the pause after the first Enter goes to
// the second blank; a key typed before the page was shown goes nowhere.
// From one blank's Enter to the next blank, through the verdict and the
// pause, the keys the pupil may type ahead are the next blank's: a touch
// keypad shows them already; after the last blank nothing is asked.
TEST(FillInBlanks, TheNextBlanksKeysShowFromThePreviousBlanksEnter) {
    struct Case {
        std::vector<std::string> expected;
        TextAsked betweenThem;
    };
    const Case cases[] = {{{"lundi", "mardi"}, TextAsked::kLetters},
                          {{"12", "mardi"}, TextAsked::kLetters},
                          {{"mardi", "12"}, TextAsked::kDigits}};
    for (const Case& c : cases) {
        ExerciseHarness h;
        LoadLine(h, "░░░░░ puis ░░░░░", c.expected);
        std::vector<TextAsked> between;
        h.platform.Type(Cp437(c.expected[0])).Type("\r");
        for (double wait : {0.1, 0.4, 0.4}) {  // 0.1, 0.5 and 0.9 s after the first Enter
            h.platform.Idle(wait).Then([&] { between.push_back(h.platform.Asked()); });
        }
        h.Answer(c.expected[1]);
        EXPECT_EQ(h.PlayFillIn(), Outcome::kRight);
        EXPECT_EQ(between, std::vector<TextAsked>(3, c.betweenThem)) << c.expected[0];
        EXPECT_EQ(h.platform.Asked(), TextAsked::kNothing);
    }
}

TEST(FillInBlanks, AnAnswerTypedAheadGoesToTheNextBlank) {
    ExerciseHarness h;
    LoadLine(h, "░ + ░ = 5", {"2", "3"});
    h.platform.Type("9").Idle(2).Type("2\r").Idle(0.2).Type("3\r");
    Pause(h.g.ui, 0.5);  // the "9" waits before the page is shown
    EXPECT_EQ(h.PlayFillIn(), Outcome::kRight);
    EXPECT_EQ(StatementRow(h), "2 + 3 = 5");
}

// The praise of a right blank stands alone: the instruction under it is
// done with until the next blank asks again.
TEST(FillInBlanks, NoInstructionIsLeftUnderThePraise) {
    ExerciseHarness h;
    LoadLine(h, "░ + ░ = 5", {"2", "3"});
    std::string praised;
    h.Answer("2");
    h.platform.Idle(0.2).Then([&] { praised = h.Trimmed(22); });
    h.Answer("3");
    EXPECT_EQ(h.PlayFillIn(), Outcome::kRight);
    EXPECT_EQ(praised, "");
    EXPECT_EQ(h.Trimmed(22), "");
    EXPECT_NE(h.Trimmed(21), "");  // the praise
}

TEST(FillInBlanks, EnterOnAnEmptyBlankSubmitsTheSquareJudgedWrong) {
    ExerciseHarness h;
    LoadLine(h, "3 + ░ = 5", {"2"});
    h.Answer("");
    EXPECT_EQ(h.PlayFillIn(), Outcome::kWrong);
    EXPECT_EQ(StatementRow(h), "3 + ■ = 5");
    EXPECT_EQ(h.Trimmed(22), std::string(34, ' ') + "Il fallait 2");
    EXPECT_EQ(h.Trimmed(21).substr(35, 7), "Courage");
}

TEST(FillInBlanks, ATimedBlankRunsOutWithTwoBeepsAndTheSquare) {
    ExerciseHarness h;
    LoadLine(h, "3 + ░ = 5", {"2"});
    h.platform.Idle(10);
    const Outcome outcome = h.PlayFillIn(5);
    EXPECT_EQ(h.platform.speaker.Count(Sound::kBeep), 2);
    EXPECT_EQ(outcome, Outcome::kWrong);
    EXPECT_EQ(StatementRow(h), "3 + ■ = 5");
    EXPECT_EQ(h.Cells(6, 71, 6), "   0  ");  // the countdown box ran down to 0
}

TEST(FillInBlanks, EscapeSkipsTheBlanksNotYetReached) {
    ExerciseHarness h;
    LoadLine(h, "░ + ░ = 5", {"2", "3"});
    h.Answer("2");
    h.platform.Idle(2).Type("\x1B");
    EXPECT_EQ(h.PlayFillIn(), Outcome::kAbandoned);
    EXPECT_EQ(StatementRow(h), "2 + ░ = 5");
}

TEST(FillInBlanks, AnIdlePupilHasEveryBlankCorrectedAndNothingPrinted) {
    ExerciseHarness h;
    LoadLine(h, "░ + ░ = 5", {"2", "3"});
    h.g.ui.PrinterOn = true;
    h.g.ui.IdleDelay1 = 10;
    h.g.ui.IdleDelay2 = 3;
    IdleArmFirst(h.g.ui);
    std::string firstCorrection;
    h.platform.Idle(10.5).Then([&] { firstCorrection = h.Trimmed(22); });
    h.platform.Idle(60);
    EXPECT_EQ(h.PlayFillIn(), Outcome::kWrong);
    EXPECT_EQ(firstCorrection, std::string(34, ' ') + "Il fallait 2");
    EXPECT_EQ(h.Trimmed(22), std::string(34, ' ') + "Il fallait 3");
    EXPECT_EQ(StatementRow(h), "■ + ■ = 5");
    EXPECT_TRUE(h.platform.printer.lines.empty());
}

TEST(FillInBlanks, FindsTheBlanksOfEveryLineInReadingOrder) {
    ExerciseHarness h;
    h.Load({"#1", "T8", "$E", "a ░░ b ░", "", "░░░ c", "$R", "0", "3", "x", "\\y", "z"});
    const auto blanks = ScanBlanks(h.g.records.Exercise);
    ASSERT_EQ(blanks.size(), 3u);
    EXPECT_EQ(
        (std::vector<int>{blanks[0].position, blanks[0].column, blanks[0].row, blanks[0].length}),
        (std::vector<int>{3, 6, 10, 2}));
    EXPECT_EQ((std::vector<int>{blanks[1].position, blanks[1].column, blanks[1].length}),
              (std::vector<int>{8, 11, 1}));
    EXPECT_TRUE(blanks[1].inPlace);
    EXPECT_EQ((std::vector<int>{blanks[2].position, blanks[2].row, blanks[2].length}),
              (std::vector<int>{1, 12, 3}));
}

}  // namespace
}  // namespace kamix
