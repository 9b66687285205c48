// The terminal's bytes as keys and mouse reports: the key map, typed UTF-8,
// the lone Escape, sequences split across reads, garbage.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/platform.h"
#include "platform/terminal/input.h"
#include "platform/terminal/key_parser.h"
#include "platform/terminal/terminal_mouse.h"
#include "tests/key_print.h"

namespace kamix {
namespace {

Key Ext(uint8_t code) {
    return Key::Scan(code);
}
Key C(char c) {
    return Key::Char(c);
}

std::vector<Key> KeysOf(KeyParser& parser) {
    std::vector<Key> keys;
    while (parser.HasKey()) keys.push_back(parser.PopKey());
    return keys;
}

// All the bytes at once, then settled long after.
std::vector<Key> Parse(std::string_view bytes) {
    KeyParser parser;
    parser.Feed(bytes, 0);
    parser.Expire(1);
    return KeysOf(parser);
}

// One byte per read, no time passing between them.
std::vector<Key> ParseByteByByte(std::string_view bytes) {
    KeyParser parser;
    for (char c : bytes) parser.Feed(std::string_view(&c, 1), 0);
    parser.Expire(1);
    return KeysOf(parser);
}

struct KeyCase {
    std::string bytes;
    std::vector<Key> keys;
};

const std::vector<KeyCase>& KeyMap() {
    static const std::vector<KeyCase> cases = {
        // Ordinary keys and the control keys the program knows.
        {"a", {C('a')}},
        {"Z", {C('Z')}},
        {"7", {C('7')}},
        {" ", {C(' ')}},
        {"\t", {C('\t')}},
        {"\x7F", {C('\b')}},
        {"\x08", {C('\b')}},
        {"\r", {C('\r')}},
        {"\n", {C('\r')}},
        {"\x04", {C('\x04')}},
        {"\x03", {C('\x03')}},
        // Arrows: normal and application cursor mode, with a modifier.
        {"\x1B[A", {Ext(72)}},
        {"\x1B[B", {Ext(80)}},
        {"\x1B[D", {Ext(75)}},
        {"\x1B[C", {Ext(77)}},
        {"\x1BOA", {Ext(72)}},
        {"\x1BOB", {Ext(80)}},
        {"\x1BOD", {Ext(75)}},
        {"\x1BOC", {Ext(77)}},
        {"\x1B[1;5A", {Ext(72)}},
        {"\x1B[1;2D", {Ext(75)}},
        // Home, End, Page Up/Down, Insert, Delete in their usual variants.
        {"\x1B[H", {Ext(71)}},
        {"\x1BOH", {Ext(71)}},
        {"\x1B[1~", {Ext(71)}},
        {"\x1B[7~", {Ext(71)}},
        {"\x1B[F", {Ext(79)}},
        {"\x1BOF", {Ext(79)}},
        {"\x1B[4~", {Ext(79)}},
        {"\x1B[8~", {Ext(79)}},
        {"\x1B[5~", {Ext(73)}},
        {"\x1B[6~", {Ext(81)}},
        {"\x1B[2~", {Ext(82)}},
        {"\x1B[3~", {Ext(83)}},
        {"\x1B[3;5~", {Ext(83)}},
        {"\x1B[Z", {Ext(15)}},
        // F1..F10: xterm, the vt220 forms, the linux console.
        {"\x1BOP", {Ext(59)}},
        {"\x1BOQ", {Ext(60)}},
        {"\x1BOR", {Ext(61)}},
        {"\x1BOS", {Ext(62)}},
        {"\x1B[11~", {Ext(59)}},
        {"\x1B[12~", {Ext(60)}},
        {"\x1B[13~", {Ext(61)}},
        {"\x1B[14~", {Ext(62)}},
        {"\x1B[15~", {Ext(63)}},
        {"\x1B[17~", {Ext(64)}},
        {"\x1B[18~", {Ext(65)}},
        {"\x1B[19~", {Ext(66)}},
        {"\x1B[20~", {Ext(67)}},
        {"\x1B[21~", {Ext(68)}},
        {"\x1B[[A", {Ext(59)}},
        {"\x1B[[B", {Ext(60)}},
        {"\x1B[[E", {Ext(63)}},
        {"\x1B[P", {Ext(59)}},
        // Shift, Ctrl and Alt + F1..F10.
        {"\x1B[1;2P", {Ext(84)}},
        {"\x1BO2P", {Ext(84)}},
        {"\x1B[1;2S", {Ext(87)}},
        {"\x1B[15;2~", {Ext(88)}},
        {"\x1B[21;2~", {Ext(93)}},
        {"\x1B[1;5P", {Ext(94)}},
        {"\x1B[1;5Q", {Ext(95)}},
        {"\x1B[15;5~", {Ext(98)}},
        {"\x1B[21;5~", {Ext(103)}},
        {"\x1B[1;3P", {Ext(104)}},
        {"\x1B[17;3~", {Ext(109)}},
        {"\x1B[21;3~", {Ext(113)}},
        {"\x1B[1;7S", {Ext(107)}},
        {"\x1B[15;6~", {Ext(98)}},
        // Alt + letter, either case, in keyboard order.
        {"\x1Bq", {Ext(16)}},
        {"\x1BP", {Ext(25)}},
        {"\x1B"
         "a",
         {Ext(30)}},
        {"\x1BL", {Ext(38)}},
        {"\x1Bz", {Ext(44)}},
        {"\x1BM", {Ext(50)}},
        {"\x1Bo", {Ext(24)}},
        {"\x1B"
         "E",
         {Ext(18)}},
        // The application keypad.
        {"\x1BOM", {C('\r')}},
        {"\x1BOp", {C('0')}},
        {"\x1BOy", {C('9')}},
        {"\x1BOk", {C('+')}},
        // Escape before a control key: both keys.
        {"\x1B\x1B", {C('\x1B'), C('\x1B')}},
        {"\x1B\r", {C('\x1B'), C('\r')}},
        {"\x1B\x7F", {C('\x1B'), C('\b')}},
        // Typed UTF-8 as code page 437; characters the code page lacks are dropped.
        {"\xC3\xA9", {C('\x82')}},
        {"\xC3\xA0", {C('\x85')}},
        {"\xC3\xA7", {C('\x87')}},
        {"\xC3\xB9", {C('\x97')}},
        {"\xC3\x89", {C('\x90')}},
        {"\xC2\xB0", {C('\xF8')}},
        {"\xE2\x82\xAC", {}},
        {"\xE2\x99\xA6", {}},
        // Capitals the code page lacks give their plain letter: È, Ô.
        {"\xC3\x88\xC3\x94", {C('E'), C('O')}},
        {"\xF0\x9F\x98\x80", {}},
        {"a\xE2\x82\xAC"
         "b",
         {C('a'), C('b')}},
        // Garbage: never a stray character.
        {"\xFF", {}},
        {"\xC3x", {C('x')}},
        {"\xC1\x81", {}},
        {std::string(1, '\0'), {}},
        {"\x1B[23~", {}},
        {"\x1B[200~", {}},
        {"\x1B[?1;2c", {}},
        {"\x1B[24;80R", {}},
        {"\x1B[I", {}},
        {"\x1B[E", {}},
        {"\x1B[1;2;3;4~", {}},
        {"\x1B[1 q", {}},
        {"\x1B[<64;10;5M", {}},
        {"\x1B"
         "1",
         {}},
        {"\x1B!", {}},
        {"\x1B\xC3\xA9", {}},
        {"\x1B]11;rgb:0000/0000/0000\x07", {}},
        {"\x1B]0;titre\x1B\\", {}},
        {"\x1B[" + std::string(40, '1') + "x", {}},
        {"\x1B[" + std::string(40, ';') + "~", {}},
        // Past the longest a terminal sends: swallowed to the end however
        // the reads cut it, neither leaked as keys nor read as a key.
        {"\x1B[" + std::string(300, '1') + "Aq", {C('q')}},
        {"\x1B[" + std::string(299, '0') + "3~q", {C('q')}},
        {"\x1B[" + std::string(300, ';') + " Aq", {C('q')}},
        {"\x1B[<" + std::string(300, '1') + "Mq", {C('q')}},
        {"\x1BO" + std::string(300, '1') + "P\x1B[A", {Ext(72)}},
        {"\x1B]" + std::string(600, 'x') + "\x07q", {C('q')}},
        {"\x1B]" + std::string(600, 'x') + "\x1B\\q", {C('q')}},
        {"\x1B]" + std::string(600, 'x') + "\x1B[B", {Ext(80)}},
        // Keys next to each other in one read.
        {"ab\x1B[Ac", {C('a'), C('b'), Ext(72), C('c')}},
        {"\x1B[A\x1B[B", {Ext(72), Ext(80)}},
        {"\x1B[1;2Px\xC3\xA9", {Ext(84), C('x'), C('\x82')}},
        {"\x1B[99~q", {C('q')}},
    };
    return cases;
}

TEST(TerminalKeys, KeyMapTable) {
    for (const KeyCase& c : KeyMap()) {
        EXPECT_EQ(Parse(c.bytes), c.keys) << "bytes: " << testing::PrintToString(c.bytes);
    }
}

TEST(TerminalKeys, SequencesSplitAcrossReadsGiveTheSameKeys) {
    for (const KeyCase& c : KeyMap()) {
        EXPECT_EQ(ParseByteByByte(c.bytes), c.keys) << "bytes: " << testing::PrintToString(c.bytes);
    }
}

TEST(TerminalKeys, LoneEscapeComesAfterItsDelay) {
    KeyParser parser;
    parser.Feed("\x1B", 10.0);
    EXPECT_FALSE(parser.HasKey());
    ASSERT_TRUE(parser.Deadline());
    EXPECT_NEAR(*parser.Deadline(), 10.05, 1e-9);
    parser.Expire(10.04);
    EXPECT_FALSE(parser.HasKey());
    parser.Expire(10.05);
    EXPECT_EQ(KeysOf(parser), std::vector<Key>{C('\x1B')});
    EXPECT_FALSE(parser.Deadline());
}

TEST(TerminalKeys, TimeDecidesWhetherEscapeStartsASequence) {
    KeyParser fast;  // the rest of a sequence within the delay
    fast.Feed("\x1B", 0);
    fast.Feed("[", 0.02);
    fast.Feed("A", 0.04);
    EXPECT_EQ(KeysOf(fast), std::vector<Key>{Ext(72)});

    KeyParser slow;  // Escape, then a letter typed later: two keys, not Alt
    slow.Feed("\x1B", 0);
    slow.Feed("a", 0.3);
    EXPECT_EQ(KeysOf(slow), (std::vector<Key>{C('\x1B'), C('a')}));

    KeyParser altO;  // ESC O alone is Alt+O once the delay is over
    altO.Feed("\x1BO", 0);
    altO.Expire(0.1);
    EXPECT_EQ(KeysOf(altO), std::vector<Key>{Ext(24)});

    KeyParser cut;  // an unfinished sequence is swallowed, what follows is kept
    cut.Feed("\x1B[1;", 0);
    cut.Expire(0.1);
    cut.Feed("x", 0.2);
    EXPECT_EQ(KeysOf(cut), std::vector<Key>{C('x')});

    KeyParser utf8;  // half a character never becomes a key
    utf8.Feed("\xC3", 0);
    utf8.Expire(0.1);
    utf8.Feed(
        "\xA9"
        "b",
        0.2);
    EXPECT_EQ(KeysOf(utf8), std::vector<Key>{C('b')});
}

struct MouseCase {
    std::string bytes;
    MouseReport::Kind kind;
    int button, col, row;
};

TEST(TerminalKeys, MouseReports) {
    const auto x10 = [](int code, int col, int row) {
        return std::string("\x1B[M") + static_cast<char>(32 + code) + static_cast<char>(32 + col) +
               static_cast<char>(32 + row);
    };
    const std::vector<MouseCase> cases = {
        {"\x1B[<0;10;5M", MouseReport::kPress, 0, 10, 5},
        {"\x1B[<0;10;5m", MouseReport::kRelease, 0, 10, 5},
        {"\x1B[<2;1;1M", MouseReport::kPress, 1, 1, 1},    // right
        {"\x1B[<1;3;4m", MouseReport::kRelease, 2, 3, 4},  // middle
        {"\x1B[<35;80;25M", MouseReport::kMotion, 0, 80, 25},
        {"\x1B[<32;20;7M", MouseReport::kMotion, 0, 20, 7},  // dragging
        {"\x1B[<16;2;2M", MouseReport::kPress, 0, 2, 2},     // with Ctrl
        {"\x1B[<0;120;40M", MouseReport::kPress, 0, 120, 40},
        {x10(0, 10, 5), MouseReport::kPress, 0, 10, 5},
        {x10(3, 11, 6), MouseReport::kRelease, -1, 11, 6},
        {x10(35, 12, 7), MouseReport::kMotion, 0, 12, 7},
    };
    for (const MouseCase& c : cases) {
        for (bool split : {false, true}) {
            KeyParser parser;
            if (split) {
                for (char b : c.bytes) parser.Feed(std::string_view(&b, 1), 0);
            } else {
                parser.Feed(c.bytes, 0);
            }
            SCOPED_TRACE(testing::PrintToString(c.bytes));
            EXPECT_FALSE(parser.HasKey());
            ASSERT_TRUE(parser.HasMouse());
            const MouseReport r = parser.PopMouse();
            EXPECT_EQ(r.kind, c.kind);
            if (c.kind != MouseReport::kMotion) {
                EXPECT_EQ(r.button, c.button);
            }
            EXPECT_EQ(r.col, c.col);
            EXPECT_EQ(r.row, c.row);
            EXPECT_FALSE(parser.HasMouse());
        }
    }
}

TEST(TerminalKeys, MouseReportsBetweenKeysLeaveTheKeysAlone) {
    KeyParser parser;
    parser.Feed("a\x1B[<0;1;1M\x1B[<0;1;1mb\x1B[<64;1;1M", 0);
    EXPECT_EQ(KeysOf(parser), (std::vector<Key>{C('a'), C('b')}));
    int reports = 0;
    while (parser.HasMouse()) {
        parser.PopMouse();
        ++reports;
    }
    EXPECT_EQ(reports, 2);  // the wheel is not reported
}

// Reads scripted in advance: each call of ReadAvailable() takes the next.
class ScriptedSource : public ByteSource {
public:
    std::deque<std::string> reads;
    std::string ReadAvailable() override {
        if (reads.empty()) return "";
        std::string r = reads.front();
        reads.pop_front();
        return r;
    }
};

TEST(TerminalInput, PumpsReadsIntoKeysAndMouseReports) {
    ScriptedSource source;
    double now = 0;
    std::vector<MouseReport> mouse;
    TerminalInput input(
        source, [&] { return now; }, [&](const MouseReport& r) { mouse.push_back(r); });
    source.reads = {"x\x1B[", "<0;4;2", "M\x1B"};
    EXPECT_EQ(input.ReadKey(), C('x'));  // everything waiting is read at once
    EXPECT_EQ(mouse.size(), 1u);
    EXPECT_EQ(input.ReadKey(), Key{});  // the Escape still waits for its delay
    now = 0.06;
    EXPECT_EQ(input.ReadKey(), C('\x1B'));
    EXPECT_EQ(input.ReadKey(), Key{});
}

// The driver fed by reports: what the program's mouse calls see.
class TerminalMouseTest : public testing::Test {
protected:
    int starts = 0, pumps = 0;
    TerminalMouse mouse{true, [this] { ++starts; }, [this] { ++pumps; }};
    void Report(MouseReport::Kind kind, int button, int col, int row) {
        mouse.Apply({kind, button, col, row});
    }
};

TEST_F(TerminalMouseTest, ResetSwitchesReportsOnOnlyWhenTheTerminalHasThem) {
    TerminalMouse none(
        false, [this] { ++starts; }, nullptr);
    const auto status = none.Reset();
    EXPECT_FALSE(status.present);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(none.ReportsOn());

    EXPECT_FALSE(mouse.ReportsOn());
    const auto present = mouse.Reset();
    EXPECT_TRUE(present.present);
    EXPECT_EQ(present.buttons, 2);
    EXPECT_TRUE(mouse.ReportsOn());
    mouse.Reset();
    EXPECT_EQ(starts, 1);  // switched on once
}

TEST_F(TerminalMouseTest, CountsReleasesPerButtonSinceTheLastCall) {
    mouse.Reset();
    Report(MouseReport::kPress, 0, 3, 2);
    EXPECT_EQ(mouse.ReadPosition().buttons, 1);
    Report(MouseReport::kRelease, 0, 3, 2);
    Report(MouseReport::kPress, 0, 10, 5);
    Report(MouseReport::kRelease, 0, 10, 5);
    Report(MouseReport::kRelease, 1, 40, 20);  // the right button
    Report(MouseReport::kMotion, 0, 50, 21);
    auto r = mouse.ReadRelease(0);
    EXPECT_EQ(r.count, 2);  // two releases: the program does not take it as a click
    EXPECT_EQ(r.h, 9 * 8);  // where the last one happened
    EXPECT_EQ(r.v, 4 * 8);
    EXPECT_EQ(r.buttons, 0);
    EXPECT_EQ(mouse.ReadRelease(0).count, 0);
    EXPECT_EQ(mouse.ReadRelease(1).count, 1);
    const auto p = mouse.ReadPosition();
    EXPECT_EQ(p.h, 49 * 8);
    EXPECT_EQ(p.v, 20 * 8);
    EXPECT_GT(pumps, 0);  // every query reads the reports waiting first
}

TEST_F(TerminalMouseTest, PositionsStayOnTheScreen) {
    mouse.Reset();
    Report(MouseReport::kMotion, 0, 120, 40);  // a terminal larger than the screen
    EXPECT_EQ(mouse.ReadPosition().h, 79 * 8);
    EXPECT_EQ(mouse.ReadPosition().v, 24 * 8);
    mouse.MoveTo(-5, 5000);
    EXPECT_EQ(mouse.ReadPosition().h, 0);
    EXPECT_EQ(mouse.ReadPosition().v, 24 * 8);
    // The old report form does not say which button went up: all held ones.
    Report(MouseReport::kPress, 0, 1, 1);
    Report(MouseReport::kPress, 1, 1, 1);
    Report(MouseReport::kRelease, -1, 2, 2);
    EXPECT_EQ(mouse.ReadRelease(0).count, 1);
    EXPECT_EQ(mouse.ReadRelease(1).count, 1);
    EXPECT_EQ(mouse.ReadRelease(2).count, 0);
}

TEST_F(TerminalMouseTest, PointerIsDrawnWithItsMasks) {
    ScreenCells cells{};
    cells.fill(MakeCell('x', 0x1E));
    const Cell under = MakeCell('A', 0x1E);
    cells[4 * kCols + 9] = under;  // row 5, column 10

    mouse.Reset();
    Report(MouseReport::kMotion, 0, 10, 5);
    ScreenCells shown = cells;
    mouse.DrawPointer(shown);
    EXPECT_EQ(shown, cells);  // hidden after the reset

    mouse.Show();
    const struct {
        uint16_t screenMask, pointerMask;
        Cell expected;
    } masks[] = {
        {0x00FF, 0x2F00, MakeCell('A', 0x2F)},   // the character, white on green
        {0x0000, 0x8FDB, MakeCell(0xDB, 0x8F)},  // a blinking bright full block
    };
    for (const auto& m : masks) {
        mouse.SetTextPointer(m.screenMask, m.pointerMask);
        shown = cells;
        mouse.DrawPointer(shown);
        EXPECT_EQ(shown[4 * kCols + 9], m.expected);
        shown[4 * kCols + 9] = under;
        EXPECT_EQ(shown, cells);  // nothing else changes
    }
    mouse.Hide();
    shown = cells;
    mouse.DrawPointer(shown);
    EXPECT_EQ(shown, cells);
}

// The program moves the pointer onto the highlighted line at each keyboard
// move: the driver reports that position, but the pointer stays drawn where
// the mouse is, so nothing of it is sent; before the terminal has said where
// the mouse is, no pointer is drawn.
TEST_F(TerminalMouseTest, MoveToSetsThePositionButThePointerStaysWithTheMouse) {
    ScreenCells cells{};
    cells.fill(MakeCell('x', 0x1E));
    auto pointerCells = [&] {
        ScreenCells shown = cells;
        mouse.DrawPointer(shown);
        std::vector<int> changed;
        for (int i = 0; i < kCells; ++i) {
            if (shown[i] != cells[i]) changed.push_back(i);
        }
        return changed;
    };
    mouse.Reset();
    mouse.SetTextPointer(0x00FF, 0x2F00);
    mouse.Show();
    mouse.MoveTo(30 * 8, 7 * 8);
    EXPECT_EQ(mouse.ReadPosition().h, 30 * 8);
    EXPECT_TRUE(pointerCells().empty());  // no report yet: no pointer

    Report(MouseReport::kMotion, 0, 10, 5);
    EXPECT_EQ(pointerCells(), std::vector<int>{4 * kCols + 9});
    mouse.MoveTo(30 * 8, 7 * 8);  // a keyboard move of the highlight
    const auto p = mouse.ReadPosition();
    EXPECT_EQ(p.h, 30 * 8);
    EXPECT_EQ(p.v, 7 * 8);
    EXPECT_EQ(pointerCells(), std::vector<int>{4 * kCols + 9});

    Report(MouseReport::kMotion, 0, 41, 13);  // the mouse moves: both follow it
    EXPECT_EQ(mouse.ReadPosition().h, 40 * 8);
    EXPECT_EQ(pointerCells(), std::vector<int>{12 * kCols + 40});
    mouse.Reset();
    mouse.Show();
    EXPECT_TRUE(pointerCells().empty());
}

}  // namespace
}  // namespace kamix
