/*
 * Checks the calculator at two levels. The first tests press keys straight into CalculatorState
 * and compare its tape, number, value and 16-bit result, with no screen or clock involved. The
 * fixture tests queue keys, pauses and checks on a scripted platform, then run the real
 * calculator, so a check placed between keys sees the screen as it stood at that moment. The
 * script therefore has to be queued before Run or RunFreeUse is called. FreeUseTest reuses the
 * same fixture for calculations that follow one another until the pupil leaves or stays idle.
 */
#include "calculator/calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/calculator_state.h"
#include "platform/cp437.h"
#include "tests/harness.h"

namespace kamix {
namespace {

using Outcome = CalculatorState::Outcome;
using Refusal = CalculatorState::Refusal;

// Presses each byte of `keys` as one key; returns the last step.
CalculatorState::Step Press(CalculatorState& state, std::string_view keys) {
    // An empty `keys` gives back this default step. A refused key does not stop the loop, so a
    // caller that looks at the returned step learns about the last key alone.
    CalculatorState::Step step;
    for (char k : keys) step = state.Press(Key::Char(k));
    return step;
}

// Display and result are kept apart because they can differ: the display is a float, the result a
// 16-bit integer that becomes 0 when the value is too large for it. 200x200 shows 40000 and
// results in 0.
struct FinishedCase {
    const char* keys;
    float display;
    int16_t result;
};

// No operator binds tighter than another: 2+3x4 is (2+3)x4 = 20, and 0-5x3 is (0-5)x3 = -15. A
// missing operand counts as 0, which gives 2+= its 2 and -5= its -5. In 5(3+4) the parenthesis
// does not multiply; the 5 stays in the number being typed, so the sum is 53+4 = 57. The largest
// result kept is 32763, from 29997+2766. 9999x9999 is 99980001, which a float rounds to 99980000.
TEST(CalculatorState, WorksStrictlyFromLeftToRight) {
    const std::vector<FinishedCase> cases = {
        {"2+3=", 5, 5},
        {"2+3x4=", 20, 20},
        {"2x(3+4)=", 14, 14},
        {"(2+3)x(4+5)=", 45, 45},
        {"2+=", 2, 2},
        {"+3=", 3, 3},
        {"2+(3=", 0, 0},  // unbalanced
        {"200x200=", 40000, 0},
        {"007=", 7, 7},
        {"5(3+4)=", 57, 57},  // the 5 starts the number inside
        {"(3+4)5=", 75, 75},  // " 7" and the digit 5
        {"=", 0, 0},
        {"2x(3+(4x5))=", 46, 46},
        {"(3)=", 3, 3},
        {"-5=", -5, -5},
        {"0-5x3=", -15, -15},
        {"9999x3+2766=", 32763, 32763},
        {"9999x3+2767=", 32764, 0},   // 32764 and more give 0
        {"9999x3+9999=", 39996, 0},   // a final sum past 16 bits is only shown
        {"9999x9999=", 99980000, 0},  // single precision
    };
    for (const auto& c : cases) {
        // A fresh state for each row, so nothing carries over from the calculation before. The 6
        // is the column where the tape starts, which sets how many keys it holds.
        CalculatorState state(6);
        const auto step = Press(state, c.keys);
        EXPECT_EQ(step.outcome, Outcome::kEnded) << c.keys;
        EXPECT_EQ(state.Value(), c.display) << c.keys;
        EXPECT_EQ(state.Result(), c.result) << c.keys;
        EXPECT_EQ(state.Tape(), c.keys) << c.keys;
    }
}

// One parenthesis left open is enough: in "(2x(3+4)=" the inner pair is closed and the outer one
// is not. The calculation still ends instead of refusing "=", and the `unbalanced` flag is what
// sets this nought apart from a computed 0.
TEST(CalculatorState, EqualsWithAParenthesisOpenGivesNought) {
    for (const char* keys : {"2+(3=", "(=", "((2+3)=", "(2x(3+4)="}) {
        CalculatorState state(6);
        const auto step = Press(state, keys);
        EXPECT_EQ(step.outcome, Outcome::kEnded) << keys;
        EXPECT_TRUE(step.unbalanced) << keys;
        EXPECT_EQ(state.Value(), 0) << keys;
        EXPECT_EQ(state.Result(), 0) << keys;
    }
    // The counterpart: with its parentheses closed, the same kind of input must leave the flag
    // down.
    CalculatorState balanced(6);
    EXPECT_FALSE(Press(balanced, "(2)=").unbalanced);
}

// The limit counts characters, not digits of the value: leading zeros take up room, and so does
// the blank in front of a parenthesis' value. " 756" is already four characters, so a 7 after it
// is refused although 7567 has four digits.
TEST(CalculatorState, FormsNumbersOfAtMostFourCharacters) {
    CalculatorState state(6);
    Press(state, "007");
    EXPECT_EQ(state.Value(), 7);
    // The display is nine columns wide and right-aligned: eight blanks and the 7, with the typed
    // zeros gone.
    EXPECT_EQ(state.DisplayText(), "        7");

    CalculatorState full(6);
    Press(full, "1234");
    const auto fifth = full.Press(Key::Char('5'));
    EXPECT_EQ(fifth.outcome, Outcome::kRefused);
    EXPECT_EQ(fifth.refusal, Refusal::kNumberTooLong);
    EXPECT_EQ(full.Tape(), "1234");
    EXPECT_EQ(full.Value(), 1234);

    // After ")" the digits go on the parenthesis' value, blank included.
    CalculatorState after(6);
    Press(after, "(3+4)56");
    EXPECT_EQ(after.Number(), " 756");
    EXPECT_EQ(after.Value(), 756);
    EXPECT_EQ(after.Press(Key::Char('7')).refusal, Refusal::kNumberTooLong);
}

// One press removes 1234 from the tape as well as from the display, not just its 4. The operator
// before it and the pending 12 survive, so typing 5 afterwards gives 12+5 = 17.
TEST(CalculatorState, BackspaceClearsTheWholeNumber) {
    CalculatorState state(6);
    Press(state, "12+1234");
    EXPECT_EQ(state.Press(Key::Char('\b')).outcome, Outcome::kGoesOn);
    EXPECT_EQ(state.Tape(), "12+");
    EXPECT_EQ(state.Number(), "");
    EXPECT_EQ(state.Value(), 0);
    Press(state, "\b");  // no digit at the end of the tape: nothing changes
    EXPECT_EQ(state.Tape(), "12+");
    Press(state, "5=");
    EXPECT_EQ(state.Result(), 17);
}

// x, X and * all multiply, yet the tape keeps the character that was pressed: 2x3x4x5 = 120 under
// the mixed spelling.
TEST(CalculatorState, ShowsMultiplicationKeysAsTyped) {
    CalculatorState state(6);
    Press(state, "2x3X4*5=");
    EXPECT_EQ(state.Tape(), "2x3X4*5=");
    EXPECT_EQ(state.Result(), 120);
}

// Enter does not stand for "=", and there is no division. Each refusal must leave both tape and
// value as they were.
TEST(CalculatorState, DropsKeysItDoesNotKnow) {
    CalculatorState state(6);
    Press(state, "12");
    for (const Key key : {Key::Char(key::kEnter), Key::Char('/'), Key::Char('a'), Key::Char(' '),
                          Key::Scan(scan::kLeft)}) {
        const auto step = state.Press(key);
        EXPECT_EQ(step.outcome, Outcome::kRefused);
        EXPECT_EQ(step.refusal, Refusal::kKey);
    }
    EXPECT_EQ(state.Tape(), "12");
    EXPECT_EQ(state.Value(), 12);
}

// Escape does not carry out the pending addition: the result is the 12 on the display, not 2+12 =
// 14. `tapeFull` tells this way of abandoning from a tape that has run out.
TEST(CalculatorState, EscapeAbandonsWithTheValueShown) {
    CalculatorState state(6);
    Press(state, "2+12");
    const auto step = state.Press(Key::Char(key::kEscape));
    EXPECT_EQ(step.outcome, Outcome::kAbandoned);
    EXPECT_FALSE(step.tapeFull);
    EXPECT_EQ(state.Tape(), "2+12");
    EXPECT_EQ(state.Result(), 12);
}

// 22 times "1+" makes exactly 44 keys, and the 45th abandons the calculation. A tape that starts
// one column further left holds one key more, so both starts end at the same column: 6+44-1 =
// 5+45-1 = 49.
TEST(CalculatorState, TapeFromColumnSixHoldsFortyFourKeys) {
    CalculatorState state(6);
    std::string keys;
    for (int i = 0; i < 22; ++i) keys += "1+";
    // Stops at the first key that does not go on; otherwise the check of the 45th key would be
    // made on a tape of the wrong length.
    for (char k : keys) ASSERT_EQ(state.Press(Key::Char(k)).outcome, Outcome::kGoesOn);
    const auto step = state.Press(Key::Char('1'));
    EXPECT_EQ(step.outcome, Outcome::kAbandoned);
    EXPECT_TRUE(step.tapeFull);
    EXPECT_EQ(state.Tape(), keys);
    EXPECT_EQ(state.Result(), 1);  // the digit reached the display first

    CalculatorState fromFive(5);  // free use: 45 keys
    EXPECT_EQ(Press(fromFive, keys + "1").outcome, Outcome::kGoesOn);
}

// A refused key changes nothing; the calculation then goes on.
struct RefusalCase {
    // `before` must leave the calculation going, `refused` is the single key under scrutiny, and
    // `after` shows that the state is still usable by finishing the sum to `display`.
    std::string before;
    std::string refused;
    Refusal why;
    std::string after;  // ends the calculation
    float display;
};

// A value that has to be carried on must fit 16 bits, while one that "=" merely shows may be
// larger: 200x200 refuses "+" but accepts "=". Too small a value is refused even at "=": 0-9999x4
// would be -39996. Where `after` starts with a backspace it replaces the last factor, as in
// 2+(200x200 becoming 2+(200x2) = 402. In the last row both factors are 29997+2770 = 32767, which
// fits, but their product 1073676289 has ten digits.
TEST(CalculatorState, RefusesWhatItCannotCarry) {
    const std::string open20(20, '('), close20(20, ')'), close10(10, ')');
    std::string deep;  // 1+(1+(... ten deep: 30 entries on the stack
    for (int i = 0; i < 10; ++i) deep += "1+(";
    const std::vector<RefusalCase> cases = {
        {"5", ")", Refusal::kKey, "=", 5},
        {"(2)", ")", Refusal::kKey, "=", 2},
        {open20, "(", Refusal::kKey, "5" + close20 + "=", 5},  // a 21st "("
        {deep, "(", Refusal::kKey, "2" + close10 + "=", 12},   // no room left for ")"
        {deep + "2", "+", Refusal::kKey, close10 + "=", 12},   // a 32nd entry
        {"200x200", "+", Refusal::kTooBig, "=", 40000},
        {"(200x200)", "+", Refusal::kTooBig, "=", 40000},
        {"2+(200x200", ")", Refusal::kTooBig, "\b2)=", 402},
        {"0-9999x4", "-", Refusal::kTooSmall, "\b3=", -29997},
        {"0-9999x4", "=", Refusal::kTooSmall, "\b3=", -29997},
        {"(0-9999x4", ")", Refusal::kTooSmall, "\b3)=", -29997},
        // Past the display's nine columns; "=" then finds a "(" open.
        {"((9999x3+2770)x(9999x3+2770)", ")", Refusal::kTooBig, "=", 0},
    };
    // Tape and stack height are noted before the refused key and compared after it, since a key
    // that was half carried out could leave the tape right and the stack wrong. Finishing the
    // calculation then shows that the operands survived too.
    for (const auto& c : cases) {
        CalculatorState state(5);
        const auto before = Press(state, c.before);
        ASSERT_EQ(before.outcome, Outcome::kGoesOn) << c.before;
        const std::string tape = state.Tape();
        const int height = state.Height();
        const auto step = Press(state, c.refused);
        EXPECT_EQ(step.outcome, Outcome::kRefused) << c.before << " " << c.refused;
        EXPECT_EQ(step.refusal, c.why) << c.before << " " << c.refused;
        EXPECT_EQ(state.Tape(), tape) << c.before << " " << c.refused;
        EXPECT_EQ(state.Height(), height) << c.before << " " << c.refused;
        EXPECT_LE(state.Height(), CalculatorState::kStackSize);
        const auto end = Press(state, c.after);
        EXPECT_EQ(end.outcome, Outcome::kEnded) << c.before << " " << c.refused;
        EXPECT_EQ(state.Value(), c.display) << c.before << " " << c.refused;
    }
}

// The calculator on the headless screen, with the texts it reads.
class CalculatorScreenTest : public ::testing::Test, public test::Harness {
protected:
    // The calculator takes its tape label and its full-tape message from the text bank, so both
    // must be there before a run.
    CalculatorScreenTest() {
        g.records.TextBank[TextLine::kTapeFull] = Cp437("Calcul trop long !");
        g.records.TextBank[TextLine::kTapeLabel] = Cp437("Ta calculatrice :");
        IdleArmFirst(g.ui);  // as the program's start does
    }

    // The calculator of a calculator question: keypad at column 57, row 10,
    // tape label on row 12 from column 6.
    static constexpr Calculator kKeypad{57, 10};
    // Runs until the calculation ends or the script has nothing left, so a calculator that keeps
    // waiting for keys fails the test instead of hanging it. In that case `outcome` keeps its
    // default value.
    CalculationOutcome Run(int tapeCol = 6, int tapeRow = 12) {
        CalculationOutcome outcome;
        const bool scriptEnded = test::RunUntilScriptEnds(
            [&] { outcome = kKeypad.Run(g.ui, g.records.TextBank, tapeCol, tapeRow); });
        EXPECT_FALSE(scriptEnded) << "the calculation did not end";
        return outcome;
    }
    // The display lies one row below and nine columns right of the keypad's corner: 10+1 = 11 and
    // 57+9 = 66.
    std::string Display() const { return Cells(11, 66, 9); }
    // Goes through the colour table in use, so the checks name slots and hold for whatever colours
    // the table gives them.
    uint8_t Look(Slot fg, Slot bg) const {
        return Attribute(g.ui.ColourTable[fg], g.ui.ColourTable[bg]);
    }
};

// The picture is 21 columns by 11 rows. Drawn at column 30, row 8, it ends at column 50 and row
// 18, so the cells at column 29, row 19 and column 51 must keep the attribute of an untouched
// corner.
TEST_F(CalculatorScreenTest, DrawsTheKeypadEachCharacterInItsColour) {
    const std::vector<std::string> picture = {
        "╔═══════════════════╗", "║                   ║", "╟───┬───┬───┬───┬───╢",
        "║ 7 │ 8 │ 9 │ ( │ ) ║", "╟───┼───┼───┼───┴───╢", "║ 4 │ 5 │ 6 │   x   ║",
        "╟───┼───┼───┼───┬───╢", "║ 1 │ 2 │ 3 │ + │ - ║", "╟───┴───┴───┼───┴───╢",
        "║     0     │   =   ║", "╚═══════════╧═══════╝",
    };
    Calculator{30, 8}.Draw(g.ui);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Cells(8 + i, 30, 21), picture[i]) << "line " << i + 1;
    EXPECT_EQ(platform.Attr(11, 32), Look(Slot::kWhite, Slot::kBrown));  // 7
    EXPECT_EQ(platform.Attr(17, 36), Look(Slot::kWhite, Slot::kBrown));  // 0
    EXPECT_EQ(platform.Attr(8, 30), Look(Slot::kWhite, Slot::kDark));    // the frame
    EXPECT_EQ(platform.Attr(13, 38), Look(Slot::kWhite, Slot::kDark));
    EXPECT_EQ(platform.Attr(13, 46), Look(Slot::kYellow, Slot::kBrown));  // x
    EXPECT_EQ(platform.Attr(11, 44), Look(Slot::kYellow, Slot::kBrown));  // (
    EXPECT_EQ(platform.Attr(9, 40), Look(Slot::kYellow, Slot::kBrown));   // the display's blanks
    const uint8_t untouched = platform.Attr(1, 1);
    EXPECT_EQ(platform.Attr(8, 29), untouched);  // nothing beside it
    EXPECT_EQ(platform.Attr(19, 30), untouched);
    EXPECT_EQ(platform.Attr(18, 51), untouched);
}

// Label and tape appear with the first key, not with the keypad. The tape strip is coloured over
// 50 columns, 6 to 55, although it accepts 44 keys.
TEST_F(CalculatorScreenTest, ShowsTheDisplayAndTheTapeFromTheFirstKey) {
    kKeypad.Draw(g.ui);
    platform.Then([&] {
        EXPECT_EQ(Display(), "        0");
        EXPECT_EQ(Cells(12, 6, 17), std::string(17, ' ')) << "no label before a key";
    });
    platform.Type("2+3").Then([&] {
        EXPECT_EQ(Display(), "        3");
        EXPECT_EQ(Cells(12, 6, 17), "Ta calculatrice :");
        EXPECT_EQ(Cells(13, 6, 50), "2+3" + std::string(47, ' '));
    });
    platform.Type("x4=");
    const auto outcome = Run();
    EXPECT_EQ(outcome.result, 20);
    EXPECT_FALSE(outcome.abandoned);
    EXPECT_EQ(Display(), "       20");
    EXPECT_EQ(platform.Attr(11, 66), Look(Slot::kWhite, Slot::kBrown));
    EXPECT_EQ(Cells(13, 6, 6), "2+3x4=");
    EXPECT_EQ(platform.Attr(12, 6), Look(Slot::kYellow, Slot::kDark));
    EXPECT_EQ(platform.Attr(13, 55), Look(Slot::kYellow, Slot::kDark));  // 50 columns of tape
    EXPECT_EQ(platform.Attr(13, 56), platform.Attr(1, 1));
    EXPECT_EQ(platform.speaker.Count(RecordingSpeaker::Sound::kBeep), 0);
}

// The message is up while the clock moves about a second, after which row 23 is blanked in dark on
// dark. The backspace that follows clears 1234, the four digits that were accepted; the refused 5
// never reached the tape.
TEST_F(CalculatorScreenTest, RefusesAFifthDigitWithAMessageForOneSecond) {
    double shownAt = 0;
    platform.Type("12345").Then([&] {
        shownAt = platform.Clock();
        EXPECT_EQ(Row(23), std::string(29, ' ') + "Nombre trop grand !" + std::string(32, ' '));
        EXPECT_EQ(platform.Attr(23, 31), Look(Slot::kYellow, Slot::kRed));
    });
    platform.Type("\b").Then([&] {
        EXPECT_GE(platform.Clock() - shownAt, 0.9);
        EXPECT_EQ(Row(23), std::string(80, ' '));
        EXPECT_EQ(platform.Attr(23, 1), Look(Slot::kDark, Slot::kDark));
        EXPECT_EQ(Display(), "        0");
        EXPECT_EQ(Cells(13, 6, 5), "     ");
    });
    platform.Type("7=");
    EXPECT_EQ(Run().result, 7);
    EXPECT_EQ(platform.speaker.Count(RecordingSpeaker::Sound::kBeep), 1);
}

TEST_F(CalculatorScreenTest, BeepsAtUnbalancedParentheses) {
    platform.Type("2+(3=");
    EXPECT_EQ(Run().result, 0);
    EXPECT_EQ(Display(), "        0");
    EXPECT_EQ(platform.speaker.Count(RecordingSpeaker::Sound::kBeep), 1);
}

// The 45th key beeps and puts the message on row 20, and the tape on the screen keeps its 44 keys
// followed by six blanks.
TEST_F(CalculatorScreenTest, AFullTapeAbandonsTheCalculation) {
    std::string keys;
    for (int i = 0; i < 22; ++i) keys += "1+";
    platform.Type(keys + "1");
    const auto outcome = Run();
    EXPECT_TRUE(outcome.abandoned);
    EXPECT_EQ(Row(20), std::string(31, ' ') + "Calcul trop long !" + std::string(31, ' '));
    EXPECT_EQ(platform.Attr(20, 1), Look(Slot::kWhite, Slot::kBrown));
    EXPECT_EQ(Cells(13, 6, 50), keys + "      ");
    EXPECT_EQ(platform.speaker.Count(RecordingSpeaker::Sound::kBeep), 1);
}

TEST_F(CalculatorScreenTest, EscapeAbandonsWithoutTouchingTheTape) {
    platform.Type("12\x1B");
    const auto outcome = Run();
    EXPECT_TRUE(outcome.abandoned);
    EXPECT_EQ(outcome.result, 12);
    EXPECT_EQ(Cells(13, 6, 3), "12 ");
}

// With the pupil already idle, "=" comes once more than IdleDelay2 has passed: not yet at 3.0 s,
// done by about 3.5 s. This "=" must not count as a sign of life, so IdleFlag stays set.
TEST_F(CalculatorScreenTest, TypesEqualsByItselfWhenThePupilIsIdle) {
    g.ui.IdleFlag = true;
    g.ui.IdleDelay2 = 3;
    const double start = platform.Clock();
    platform.Idle(3.0).Then(
        [&] { EXPECT_EQ(Cells(13, 6, 1), " ") << "not before more than IdleDelay2 seconds"; });
    platform.Idle(60);
    EXPECT_EQ(Run().result, 0);
    EXPECT_EQ(Cells(13, 6, 2), "= ");
    EXPECT_NEAR(platform.Clock() - start, 3.5, 0.1);
    EXPECT_TRUE(g.ui.IdleFlag) << "only a real key ends the idle state";
    EXPECT_FALSE(g.ui.Idle.on);
}

// The key clears IdleFlag and brings the music back from MusicSaved. After 10 s without a key the
// state turns idle again, the music stops and "=" ends the sum at once, without a further wait of
// IdleDelay2.
TEST_F(CalculatorScreenTest, TakesPartInTheIdleProtocol) {
    // A key ends the idle state; left alone, the wait turns idle by itself.
    g.ui.IdleFlag = true;
    g.ui.MusicSaved = kTrue;
    g.ui.IdleDelay1 = 10;
    g.ui.IdleDelay2 = 3;
    IdleArmFirst(g.ui);
    platform.Type("7").Then([&] {
        EXPECT_FALSE(g.ui.IdleFlag);
        EXPECT_EQ(g.ui.MusicOn, kTrue);
    });
    // Read while the script is still being queued, so it is the time at the start of the run; the
    // 7 follows with no pause before it.
    const double lastKey = platform.Clock();
    platform.Idle(60);
    EXPECT_EQ(Run().result, 7);
    EXPECT_TRUE(g.ui.IdleFlag);
    EXPECT_EQ(g.ui.MusicOn, kFalse);
    EXPECT_NEAR(platform.Clock() - lastKey, 10, 0.2);
}

// The value -39996 makes "=" refuse, so without a way out an idle pupil's calculation would never
// end. It ends with 0 and is not reported as abandoned, which would mean that the pupil had left.
TEST_F(CalculatorScreenTest, TheIdleEqualsEndsEvenACalculationItCannotFinish) {
    g.ui.IdleDelay1 = 5;
    g.ui.IdleDelay2 = 3;
    IdleArmFirst(g.ui);
    platform.Type("0-9999x4");
    platform.Idle(5.5).Then([&] {  // idle after 5 s, "=" refused, the message shown
        EXPECT_NE(Row(23).find("Nombre trop petit !"), std::string::npos);
    });
    platform.Idle(60);
    const auto outcome = Run();
    EXPECT_EQ(outcome.result, 0);
    EXPECT_FALSE(outcome.abandoned);
    EXPECT_EQ(Display(), "        0");
}

// Free use runs on the page that the exercise runner has drawn.
class FreeUseTest : public CalculatorScreenTest {
protected:
    // True when free use ended before the script did; `left` then says
    // whether the pupil left it (Escape or a full tape).
    bool RunFreeUse() {
        return !test::RunUntilScriptEnds(
            [&] { left = CalculatorFreeUse(g.ui, g.records.TextBank); });
    }
    bool left = false;
    // Free use draws its keypad at column 30, row 8, which puts the display at row 9, column 39.
    std::string FreeUseDisplay() const { return Cells(9, 39, 9); }
    // Checks the colours as well as the characters: a blank left in the tape's colours would still
    // show as a strip.
    bool RowsBlank(int first, int last) const {
        for (int r = first; r <= last; ++r) {
            for (int c = 1; c <= kCols; ++c) {
                if (platform.Char(r, c) != ' ' ||
                    platform.Attr(r, c) != Look(Slot::kDark, Slot::kDark)) {
                    return false;
                }
            }
        }
        return true;
    }
};

// After "=" a key wait stands between two calculations. The blank typed there is used up by the
// wait, clears rows 4 to 7 and does not reach the next calculation. Escape during a calculation
// leaves straight away, with no such wait.
TEST_F(FreeUseTest, RunsCalculationsOneAfterAnotherUntilEscape) {
    platform.Then([&] {
        EXPECT_EQ(Cells(8, 30, 1), "╔");
        EXPECT_EQ(Cells(18, 50, 1), "╝");
        EXPECT_EQ(Row(24),
                  std::string(24, ' ') + "Appuie sur ESC pour arrêter..." + std::string(26, ' '));
        EXPECT_EQ(platform.Attr(24, 1), Look(Slot::kWhite, Slot::kBlue));
    });
    platform.Type("2+3=").Then([&] {
        EXPECT_EQ(FreeUseDisplay(), "        5");
        EXPECT_EQ(Cells(5, 5, 5), "2+3= ");
        EXPECT_NE(Row(24).find("Appuyez sur une touche pour continuer ..."), std::string::npos);
    });
    platform.Type(" ").Then([&] {
        EXPECT_TRUE(RowsBlank(4, 7));
        EXPECT_EQ(FreeUseDisplay(), "        0");
        EXPECT_NE(Row(24).find("Appuie sur ESC"), std::string::npos);
    });
    platform.Type("4x5=").Then([&] { EXPECT_EQ(FreeUseDisplay(), "       20"); });
    platform.Type(" 1\x1B");
    ASSERT_TRUE(RunFreeUse());
    EXPECT_TRUE(left);
    EXPECT_TRUE(platform.ScriptDone());
    EXPECT_NE(Row(24).find("Appuie sur ESC"), std::string::npos) << "no key wait after Escape";
    EXPECT_EQ(Cells(5, 5, 2), "1 ");
}

// A touch keypad shows the calculator's keys while a calculation runs, and
// no longer at the key wait between two.
TEST_F(FreeUseTest, AsksForACalculationWhileOneRuns) {
    const auto asked = [&](TextAsked wanted) {
        // `wanted` is captured by copy because the check runs later, when the call that made it
        // has returned.
        return [&, wanted] { EXPECT_EQ(platform.Asked(), wanted); };
    };
    platform.Then(asked(TextAsked::kCalculation));
    platform.Type("2+3=").Then(asked(TextAsked::kNothing));
    platform.Type(" ").Then(asked(TextAsked::kCalculation));
    platform.Type("\x1B");
    ASSERT_TRUE(RunFreeUse());
    // The whole sequence is compared, so a repeated or extra request between the checks would show
    // up too. The closing kNothing covers leaving by Escape.
    EXPECT_EQ(platform.textAsked,
              (std::vector<TextAsked>{TextAsked::kCalculation, TextAsked::kNothing,
                                      TextAsked::kCalculation, TextAsked::kNothing}));
}

// ScriptDone shows that the 46th key was the one that ended free use: had it ended earlier, keys
// would be left over.
TEST_F(FreeUseTest, AFullTapeEndsFreeUse) {
    std::string keys;
    for (int i = 0; i < 23; ++i) keys += "1+";  // 46 keys: one too many from column 5
    platform.Type(keys);
    ASSERT_TRUE(RunFreeUse());
    EXPECT_TRUE(left);
    EXPECT_TRUE(platform.ScriptDone());
}

// The idle "=" comes after about 3.5 s, and the key wait after it gives up by itself 2 s later.
// `left` stays false because the pupil neither pressed Escape nor filled the tape.
TEST_F(FreeUseTest, AnIdlePupilsCalculationEndsFreeUseTwoSecondsLater) {
    g.ui.IdleFlag = true;
    g.ui.IdleDelay2 = 3;
    const double start = platform.Clock();
    platform.Idle(60);
    ASSERT_TRUE(RunFreeUse());
    EXPECT_FALSE(left);
    EXPECT_EQ(Cells(5, 5, 2), "= ");
    EXPECT_EQ(FreeUseDisplay(), "        0");
    EXPECT_NEAR(platform.Clock() - start, 3.5 + 2, 0.15);
}

}  // namespace
}  // namespace kamix
