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
        // 16 colours: one pair per attribute, bright colours by themselves.
        {0x1E, ColourDepth::k16, {1 + 16 + 14, false, false, false}},
        {0x07, ColourDepth::k16, {1 + 7, false, false, false}},
        {0x00, ColourDepth::k16, {1, false, false, false}},
        {0x7F, ColourDepth::k16, {1 + 7 * 16 + 15, false, false, false}},
        {0x8F, ColourDepth::k16, {1 + 15, false, true, false}},
        // 8 colours: bright foregrounds bold; grey on black is pair 0.
        {0x1E, ColourDepth::k8, {1 * 8 + 6, true, false, false}},
        {0x16, ColourDepth::k8, {1 * 8 + 6, false, false, false}},
        {0x07, ColourDepth::k8, {0, false, false, false}},
        {0x0F, ColourDepth::k8, {0, true, false, false}},
        {0x00, ColourDepth::k8, {7, false, false, false}},
        {0x08, ColourDepth::k8, {7, true, false, false}},
        // No colours: bold and reverse.
        {0x70, ColourDepth::kNone, {0, false, false, true}},
        {0x0F, ColourDepth::kNone, {0, true, false, false}},
        {0x8F, ColourDepth::kNone, {0, true, true, false}},
    };
    for (const StyleCase& c : cases) {
        const CellStyle s = StyleOf(c.attr, c.depth);
        EXPECT_EQ(s, c.style) << "attr " << int(c.attr) << " depth " << int(c.depth) << ": pair "
                              << s.pair << " bold " << s.bold;
    }
}

TEST(TerminalColours, PairsCoverEveryAttributeOnce) {
    for (auto depth : {ColourDepth::k16, ColourDepth::k8}) {
        const auto pairs = ColourPairs(depth);
        std::set<int> numbers;
        for (const auto& p : pairs) {
            EXPECT_TRUE(numbers.insert(p.pair).second) << "pair " << p.pair << " twice";
            EXPECT_GT(p.pair, 0);
        }
        // 8 x 16 attributes; on 8 colours 64 minus the fixed pair 0, all below 64.
        EXPECT_EQ(pairs.size(), depth == ColourDepth::k16 ? 128u : 63u);
        if (depth == ColourDepth::k8) {
            EXPECT_LT(*numbers.rbegin(), 64);
        }
        // Every attribute's pair shows its own colours.
        for (int attr = 0; attr < 128; ++attr) {
            const int pair = StyleOf(static_cast<uint8_t>(attr), depth).pair;
            if (pair == 0) continue;
            const auto it = std::find_if(pairs.begin(), pairs.end(),
                                         [&](const PairColours& p) { return p.pair == pair; });
            ASSERT_NE(it, pairs.end());
            const int fg = depth == ColourDepth::k16 ? attr & 15 : attr & 7;
            EXPECT_EQ(it->fg, TerminalColour(fg));
            EXPECT_EQ(it->bg, TerminalColour(attr >> 4));
        }
    }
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
