// The launcher's title screen and its animation.
#include <gtest/gtest.h>

#include "launcher/title.h"
#include "platform/cp437.h"
#include "tests/harness.h"

namespace kamix {
namespace {

// Columns col..col+len-1 of a row as code page 437 bytes.
std::string Cells(const HeadlessPlatform& p, int row, int col, int len) {
    return p.Screen().RowCp437(row).substr(static_cast<size_t>(col - 1), static_cast<size_t>(len));
}

TEST(Launcher, TitleScreenBeforeTheFirstFrame) {
    test::ScratchDir dir;
    HeadlessPlatform p(dir.Path());
    DrawTitleScreen(p);
    EXPECT_EQ(Cells(p, 2, 1, 80), std::string(80, '\xC4'));
    EXPECT_EQ(p.Attr(3, 1), 0x71);  // blue on light grey
    EXPECT_EQ(p.Attr(4, 1), 0x79);  // every fourth row light blue
    EXPECT_EQ(Cells(p, 25, 1, 80), std::string(80, ' '));
    EXPECT_EQ(p.Attr(25, 1), 0x70);
    EXPECT_EQ(Cells(p, 1, 20, 41), Cp437(" BRONVAL LOGICIELS et KORIMEX présentent "));
    EXPECT_EQ(p.Attr(1, 20), 0x3F);
    EXPECT_EQ(Cells(p, 1, 61, 1), "\xC4");
    EXPECT_EQ(Cells(p, 17, 28, 29), std::string(29, ' '));
    EXPECT_EQ(Cells(p, 18, 28, 29), "  C A L C U L O G R A M M E  ");
    EXPECT_EQ(p.Attr(17, 28), 0x4E);
    EXPECT_EQ(p.Attr(19, 56), 0x4E);
    EXPECT_EQ(Cells(p, 23, 23, 39), " Chargement en cours ... Patientez ... ");
    EXPECT_EQ(p.Attr(23, 23), 0x09);
}

TEST(Launcher, AnimatesForTwoSecondsAcrossMidnight) {
    for (double start : {9 * 3600.0, 86400.0 - 1.0}) {
        test::ScratchDir dir;
        HeadlessPlatform p(dir.Path(), start);
        DrawTitleScreen(p);
        const int frames = AnimateTitle(p);
        EXPECT_GE(frames, 1);
        EXPECT_NEAR(ElapsedSince(start, p.Clock()), 2.0, 2 * kClockTick) << start;
        // The glyphs C, E and 1 on rows 7 to 14 from columns 22, 37 and 52.
        EXPECT_EQ(Cells(p, 7, 22, 12), Cp437("   ▒▒▒▒▒▒   "));
        EXPECT_EQ(Cells(p, 10, 37, 12), Cp437(" ▒▒▒▒▒▒▒▒   "));
        EXPECT_EQ(Cells(p, 14, 52, 10), Cp437("   ▒▒▒▒▒▒ "));
        EXPECT_EQ(p.Attr(7, 25) >> 4, 7);
        EXPECT_GE(p.Attr(7, 25) & 15, 9);
    }
}

}  // namespace
}  // namespace kamix
