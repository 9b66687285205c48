// How the terminal shows the screen: attributes as colours, the cells that
// a frame sends, the notice of a small terminal, the clock's ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/platform.h"
#include "platform/terminal/input.h"
#include "platform/terminal/painter.h"

namespace kamix {
namespace {

TEST(TerminalColours, TextColoursInTerminalOrder) {
    // black, blue, green, cyan, red, magenta, brown, grey; then bright ones
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(TerminalColour(c), expected[c]) << c;
}

struct StyleCase {
    uint8_t attr;
    ColourDepth depth;
    CellStyle style;
};

TEST(TerminalColours, AttributeToStyle) {
    const std::vector<StyleCase> cases = {
        // 16 colours: bright colours by themselves (yellow is ANSI 3, blue 4).
        {0x1E, ColourDepth::k16, {11, 4, false, false, false}},
        {0x07, ColourDepth::k16, {7, 0, false, false, false}},
        {0x00, ColourDepth::k16, {0, 0, false, false, false}},
        {0x7F, ColourDepth::k16, {15, 7, false, false, false}},
        {0x8F, ColourDepth::k16, {15, 0, false, true, false}},
        // 8 colours: bright foregrounds bold.
        {0x1E, ColourDepth::k8, {3, 4, true, false, false}},
        {0x16, ColourDepth::k8, {3, 4, false, false, false}},
        {0x08, ColourDepth::k8, {0, 0, true, false, false}},
        // No colours: bold and reverse.
        {0x70, ColourDepth::kNone, {-1, -1, false, false, true}},
        {0x0F, ColourDepth::kNone, {-1, -1, true, false, false}},
        {0x8F, ColourDepth::kNone, {-1, -1, true, true, false}},
    };
    for (const StyleCase& c : cases) {
        const CellStyle s = StyleOf(c.attr, c.depth);
        EXPECT_EQ(s, c.style) << "attr " << int(c.attr) << " depth " << int(c.depth) << ": fg "
                              << s.fg << " bg " << s.bg << " bold " << s.bold;
    }
}

// The strings of xterm-256color's terminfo entry, and of a terminal whose
// strings are not plain SGR.
TerminalStrings XtermStrings() {
    TerminalStrings s;
    s.moveTo = [](int row, int col) {
        return "\x1B[" + std::to_string(row) + ";" + std::to_string(col) + "H";
    };
    s.clear = "\x1B[H\x1B[2J";
    s.hideCaret = "\x1B[?25l";
    s.showCaret = "\x1B[?12l\x1B[?25h";
    s.reset = "\x1B(B\x1B[m";
    s.bold = "\x1B[1m";
    s.blink = "\x1B[5m";
    s.reverse = "\x1B[7m";
    for (int c = 0; c < 16; ++c) {
        s.foreground[c] = "\x1B[" + std::to_string(c < 8 ? 30 + c : 90 + c - 8) + "m";
    }
    for (int c = 0; c < 8; ++c) s.background[c] = "\x1B[" + std::to_string(40 + c) + "m";
    return s;
}

struct ChangeCase {
    CellStyle from, to;
    const char* bytes;
};

TEST(TerminalRendition, OneSequenceWithOnlyWhatChanges) {
    const TerminalStrings xterm = XtermStrings();
    const CellStyle plain{7, 0}, yellowOnBlue{11, 4}, boldBlink{7, 0, true, true};
    const std::vector<ChangeCase> cases = {
        {plain, plain, ""},
        {plain, {7, 4}, "\x1B[44m"},
        {plain, yellowOnBlue, "\x1B[93;44m"},
        {plain, boldBlink, "\x1B[1;5m"},
        {boldBlink, {7, 0, true}, "\x1B[0;1;37;40m"},  // a mode goes off: from the reset
        {{-1, -1, false, false, true}, {}, "\x1B[0m"},
    };
    for (const ChangeCase& c : cases) {
        Rendition rendition(xterm);
        std::string out;
        rendition.Reset(out);
        EXPECT_EQ(out, xterm.reset);
        rendition.Change(out, c.from);
        out.clear();
        rendition.Change(out, c.to);
        EXPECT_EQ(out, c.bytes) << c.from.fg << "/" << c.from.bg << " -> " << c.to.fg << "/"
                                << c.to.bg;
    }
    // Nothing known yet: from the reset, as one sequence.
    Rendition fresh(xterm);
    std::string out;
    fresh.Change(out, yellowOnBlue);
    EXPECT_EQ(out, "\x1B[0;93;44m");
}

TEST(TerminalRendition, StringsThatAreNotPlainSgrGoOutAsTheyStand) {
    TerminalStrings odd = XtermStrings();
    odd.reset = "\x1B[m\x0F";  // resets the character set after the rendition
    odd.bold = "\x1B[1m";
    odd.foreground[3] = "\x1B[38:5:3m";
    Rendition rendition(odd);
    std::string out;
    rendition.Change(out, {3, 4, true});
    EXPECT_EQ(out, "\x1B[m\x0F\x1B[1m\x1B[38:5:3m\x1B[44m");
    EXPECT_EQ(WithoutPadding("\x1B[1m$<2>\x1B[2J$<50*/>$<x>"), "\x1B[1m\x1B[2J$<x>");
}

// Row 5 of a menu: " C. Calcul " with its hot key in another colour.
void WriteMenuLine(ScreenCells& cells, int row, uint8_t attr, uint8_t hotKeyAttr) {
    const std::string text = " C. Calcul ";
    for (size_t i = 0; i < text.size(); ++i) {
        cells[(row - 1) * kCols + 30 + i] =
            MakeCell(static_cast<uint8_t>(text[i]), i == 1 ? hotKeyAttr : attr);
    }
}

TEST(TerminalFrames, AMoveSendsTheChangedRunsWithTheirColoursOnly) {
    FramePainter painter(XtermStrings(), ColourDepth::k16);
    painter.Resize(25, 80);
    ScreenCells cells{};
    cells.fill(MakeCell(0xB0, 0x30));
    WriteMenuLine(cells, 5, 0x1F, 0x1E);
    WriteMenuLine(cells, 6, 0x70, 0x74);
    const std::string first = painter.Frame(cells, 0, 0);
    EXPECT_TRUE(first.starts_with("\x1B(B\x1B[m\x1B[H\x1B[2J\x1B[30;46m\xE2\x96\x91"));
    EXPECT_EQ(painter.Frame(cells, 0, 0), "");  // nothing changed, nothing sent

    WriteMenuLine(cells, 5, 0x70, 0x74);
    WriteMenuLine(cells, 6, 0x1F, 0x1E);
    // The rendition in force after row 25's last cell is 0x30: no reset.
    EXPECT_EQ(painter.Frame(cells, 0, 0),
              "\x1B[5;31H\x1B[47m \x1B[31mC\x1B[30m. Calcul "
              "\x1B[6;31H\x1B[97;44m \x1B[93mC\x1B[97m. Calcul ");
    // The caret: placed and shown, then hidden.
    EXPECT_EQ(painter.Frame(cells, 7, 9), "\x1B[7;9H\x1B[?12l\x1B[?25h");
    EXPECT_EQ(painter.Frame(cells, 7, 9), "");
    EXPECT_EQ(painter.Frame(cells, 0, 0), "\x1B[?25l");
    EXPECT_EQ(painter.Finish(), "\x1B(B\x1B[m");
}

// Each run is placed, unless the cursor already stands there; after the last
// column the cursor's place is not trusted.
TEST(TerminalFrames, RunsArePlacedWhereTheCursorIsNot) {
    FramePainter painter(XtermStrings(), ColourDepth::k16);
    painter.Resize(30, 100);
    ScreenCells cells{};
    cells.fill(MakeCell(' ', 0x07));
    painter.Frame(cells, 0, 0);
    cells[2 * kCols + 4] = MakeCell('a', 0x07);
    cells[2 * kCols + 6] = MakeCell('b', 0x07);
    cells[3 * kCols + 79] = MakeCell('c', 0x07);  // the end of a row ...
    cells[4 * kCols + 0] = MakeCell('d', 0x07);   // ... and the start of the next
    cells[5 * kCols + 0] = MakeCell('e', 0x07);
    EXPECT_EQ(painter.Frame(cells, 0, 0), "\x1B[3;5Ha\x1B[3;7Hb\x1B[4;80Hc\x1B[5;1Hd\x1B[6;1He");
    cells[6 * kCols + 8] = MakeCell('f', 0x07);  // typed at the caret, which moves on
    EXPECT_EQ(painter.Frame(cells, 7, 10), "\x1B[7;9Hf\x1B[?12l\x1B[?25h");
}

TEST(TerminalFrames, TheLastCellOfAnExactTerminalDoesNotScrollIt) {
    TerminalStrings strings = XtermStrings();
    strings.lastCellScrolls = true;
    strings.marginsOff = "\x1B[?7l";
    strings.marginsOn = "\x1B[?7h";
    ScreenCells cells{};
    cells.fill(MakeCell(' ', 0x07));
    for (const bool exact : {true, false}) {
        FramePainter painter(strings, ColourDepth::k16);
        painter.Resize(exact ? 25 : 26, 80);
        painter.Frame(cells, 0, 0);
        cells[kCells - 1] = MakeCell(exact ? 'x' : 'y', 0x07);
        EXPECT_EQ(painter.Frame(cells, 0, 0),
                  exact ? "\x1B[25;80H\x1B[?7lx\x1B[?7h" : "\x1B[25;80Hy");
    }
    strings.marginsOff.clear();
    FramePainter painter(strings, ColourDepth::k16);
    painter.Resize(25, 80);
    const std::string whole = painter.Frame(cells, 0, 0);
    EXPECT_EQ(whole.find('y'), std::string::npos);  // left unwritten
}

TEST(TerminalFrames, NoticeIsCentredAndTheScreenComesBackWhole) {
    FramePainter painter(XtermStrings(), ColourDepth::k16);
    painter.Resize(10, 40);
    const std::vector<std::string> lines = {"Agrandis", "la fenêtre"};
    EXPECT_EQ(painter.Notice(lines, 10, 40),
              "\x1B[?25l\x1B(B\x1B[m\x1B[H\x1B[2J\x1B[5;17HAgrandis\x1B[6;16Hla fen\xC3\xAAtre");
    painter.Resize(25, 80);
    ScreenCells cells{};
    cells.fill(MakeCell('z', 0x07));
    const std::string whole = painter.Frame(cells, 0, 0);
    EXPECT_EQ(std::count(whole.begin(), whole.end(), 'z'), kCells);
}

TEST(TerminalColours, SgrForTheLinesLeftAfterTheProgram) {
    EXPECT_EQ(SgrOf(0x07, ColourDepth::k16), "\x1B[0;37;40m");
    EXPECT_EQ(SgrOf(0x1E, ColourDepth::k16), "\x1B[0;93;44m");
    EXPECT_EQ(SgrOf(0x1E, ColourDepth::k8), "\x1B[0;1;33;44m");
    EXPECT_EQ(SgrOf(0x4F, ColourDepth::kNone), "\x1B[0;1;7m");
}

TEST(TerminalFrames, OnlyChangedCellsAreSent) {
    ScreenCells before{};
    before.fill(MakeCell(0xB0, 0x30));
    EXPECT_TRUE(ChangedRuns(before, before).empty());

    ScreenCells after = before;
    after[0] = MakeCell('A', 0x30);                // a character: row 1, column 1
    after[5 * kCols + 10] = MakeCell(0xB0, 0x1F);  // a colour only: row 6, column 11
    for (int c = 20; c < 40; ++c) after[9 * kCols + c] = MakeCell('x', 0x30);  // row 10
    after[9 * kCols + 30] = before[9 * kCols + 30];  // an unchanged cell splits the run
    after[kCols - 1] = MakeCell('y', 0x30);          // the end of row 1 ...
    after[kCols] = MakeCell('z', 0x30);              // ... and the start of row 2
    after[kCells - 1] = MakeCell('!', 0x30);         // the last cell
    const std::vector<CellRun> expected = {
        {1, 1, 1}, {1, 80, 1}, {2, 1, 1}, {6, 11, 1}, {10, 21, 10}, {10, 32, 9}, {25, 80, 1},
    };
    EXPECT_EQ(ChangedRuns(before, after), expected);
}

TEST(TerminalFrames, NoticeIsWrappedToTheTerminal) {
    const std::string notice = "Agrandis la fenêtre : il faut au moins 80 colonnes et 25 lignes.";
    EXPECT_EQ(WrapWords(notice, 80), std::vector<std::string>{notice});
    for (int width : {40, 20, 12, 7, 3}) {
        const auto lines = WrapWords(notice, width);
        std::string joined;
        for (const auto& line : lines) {
            size_t columns = 0;
            for (char c : line) columns += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
            EXPECT_LE(columns, static_cast<size_t>(width)) << line;
            joined += line;
        }
        std::string letters;
        for (char c : notice) {
            if (c != ' ') letters += c;
        }
        std::erase(joined, ' ');
        EXPECT_EQ(joined, letters) << "width " << width;  // nothing lost
    }
    EXPECT_EQ(WrapWords("fenêtre", 4), (std::vector<std::string>{"fenê", "tre"}));
}

TEST(TerminalClock, MovesInWholeTicks) {
    for (double s : {0.0, 0.01, 1.0, 3600.5, 86399.99}) {
        const double t = OnTick(s);
        EXPECT_LE(t, s);
        EXPECT_GT(t, s - kClockTick);
        EXPECT_NEAR(t / kClockTick, std::round(t / kClockTick), 1e-6);
        const double wait = UntilNextTick(s);
        EXPECT_GT(wait, 0);
        EXPECT_LE(wait, kClockTick + 1e-12);
        EXPECT_NEAR(OnTick(s + wait + 1e-9), t + kClockTick, 1e-6);
    }
}

}  // namespace
}  // namespace kamix
