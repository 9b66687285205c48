// Screen primitives, the mark-up writer, page layouts and the printed heading.
#include "toolkit/screen.h"

#include <gtest/gtest.h>

#include <cstring>

#include "report/results_menu.h"
#include "tests/harness.h"
#include "toolkit/markup.h"
#include "toolkit/pages.h"

namespace kamix {
namespace {

using test::Harness;

// The interior check depends on the fill of 'x' made first: a frame that painted its inside would
// leave something other than "xxx" between the sides.
TEST(Frames, DrawOutlinesOnlyAndFallBackToStyleFour) {
    Harness h;
    FillBox(h.g.ui, 1, 1, 80, 25, 'x', Colour::kBlack, Colour::kLightGrey);
    // FillBox and DrawFrame take column then row, then width and height, while Cells and Attr take
    // row then column. This frame starts at column 5 of row 3, so reading from column 4 shows an
    // untouched 'x' on either side.
    DrawFrame(h.g.ui, 5, 3, 2, 2, 1, Colour::kBlack,
              Colour::kLightGrey);  // two corners a row, no sides
    EXPECT_EQ(h.Cells(3, 4, 4), "x┌┐x");
    EXPECT_EQ(h.Cells(4, 4, 4), "x└┘x");
    // Styles 0 and 7 must give the same glyphs as style 4, so a number with no style of its own
    // still draws a frame.
    for (int style : {0, 4, 7}) {
        DrawFrame(h.g.ui, 10, 10, 5, 3, style, Colour::kBlue, Colour::kYellow);
        EXPECT_EQ(h.Cells(10, 10, 5), "╒═══╕") << style;
        EXPECT_EQ(h.Cells(11, 10, 5), "│xxx│") << style;  // the interior is not touched
        EXPECT_EQ(h.Cells(12, 10, 5), "╘═══╛") << style;
    }
    DrawFrame(h.g.ui, 20, 10, 4, 3, 3, Colour::kBlue, Colour::kYellow);
    EXPECT_EQ(h.Cells(10, 20, 4), "╓──╖");
    EXPECT_EQ(h.Cells(12, 20, 4), "╙──╜");
    // An attribute byte holds the background in its high half and the text colour in its low half:
    // blue is 1 and yellow 14, hence 0x1E. The colour arguments come in that same order,
    // background first.
    EXPECT_EQ(h.platform.Attr(10, 20), 0x1E);
}

TEST(Frames, FillBoxLeavesOutCellsOffTheScreen) {
    Harness h;
    // Only columns 79 and 80 of rows 24 and 25 exist, so four of the 25 cells asked for are drawn
    // and the rest are dropped.
    FillBox(h.g.ui, 79, 24, 5, 5, '#', Colour::kGreen, Colour::kWhite);
    EXPECT_EQ(h.Cells(24, 78, 3), " ##");
    EXPECT_EQ(h.Cells(25, 78, 3), " ##");
    EXPECT_EQ(h.Cells(1, 1, 3), "   ");  // nothing wrapped round to the top
    EXPECT_EQ(h.platform.Attr(25, 80), 0x2F);
}

TEST(SavedScreens, RestoreCharactersAndColoursExactly) {
    Harness h;
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            // The casts wrap at 256, which is harmless here: neighbouring cells still differ in
            // both character and colour, so a cell restored to the wrong place would show.
            h.platform.Screen().At(r, c) =
                MakeCell(static_cast<uint8_t>(r * 80 + c), static_cast<uint8_t>(r + c));
        }
    }
    // This has to be a copy, because the fill below changes the live screen it is compared with.
    const ScreenCells before = h.platform.Screen().Cells();
    SaveScreen(h.g.ui, ScreenSlot::kFourth);
    FillBox(h.g.ui, 3, 3, 20, 10, ' ', Colour::kBlack, Colour::kBlack);  // a shadow darkens cells
    RestoreScreen(h.g.ui, ScreenSlot::kFourth);
    EXPECT_EQ(h.platform.Screen().Cells(), before);
}

TEST(Text, LongestLineCountsMarksAsCharacters) {
    const std::array<std::string, 3> lines{"TITLE", " #A. abc", "-"};
    // The second line is a space, "#A.", a space and "abc", which makes 8 with the "#" counted,
    // although WriteMarkupLine does not show that mark.
    EXPECT_EQ(LongestLine(lines), 8);
    EXPECT_EQ(LongestLine(std::span<const std::string>(lines.data(), 1)), 5);
    const std::array<std::string, 2> empty{};
    EXPECT_EQ(LongestLine(empty), 0);
}

TEST(ColourScheme, FillsSlotsZeroToFortyNineOnly) {
    Harness h;
    auto& slots = h.g.ui.ColourTable.All();
    // Slot 50 gets a known value before either scheme is applied. Finding it unchanged after the
    // colour scheme shows that the filling stops at 49.
    slots[50] = Colour::kBlack;
    h.g.ui.ColourMode = 0;
    ApplyColourScheme(h.g.ui);
    EXPECT_EQ(h.g.ui.ColourTable[Slot::kDialogFrameFg], Colour::kLightGrey);
    EXPECT_EQ(h.g.ui.ColourTable[Slot::kPanelMarkFg], Colour::kWhite);
    EXPECT_EQ(h.g.ui.ColourTable[Slot::kBrightBlue], Colour::kWhite);
    // A plain auto drops the reference, so this is a snapshot and not a second view of the table.
    const auto monochrome = slots;
    h.g.ui.ColourMode = -1;
    ApplyColourScheme(h.g.ui);
    const std::pair<int, int> colour[] = {{0, 1},  {3, 3},  {16, 1}, {21, 2}, {25, 14}, {28, 0},
                                          {33, 3}, {35, 4}, {36, 1}, {42, 7}, {43, 9},  {49, 15}};
    for (auto [slot, value] : colour) {
        EXPECT_EQ(static_cast<int>(slots[static_cast<size_t>(slot)]), value) << slot;
    }
    EXPECT_EQ(slots[50], Colour::kBlack);
    // Going back to mode 0 must give the whole snapshot again, so no slot may keep a value from
    // the colour scheme.
    h.g.ui.ColourMode = 0;
    ApplyColourScheme(h.g.ui);
    EXPECT_EQ(slots, monochrome);
}

// The start column is (80 - length) / 2, with halves rounded to the even number: 41 gives 19.5 and
// so 20, 39 gives 20.5 and so 20, 37 gives 21.5 and so 22.
TEST(CentredRow, HalvesGoToTheEvenNeighbour) {
    struct Case {
        int length, column;
    };
    for (const Case c : {Case{41, 20}, Case{40, 20}, Case{39, 20}, Case{37, 22}, Case{78, 1}}) {
        Harness h;
        WriteCentredRow(h.g.ui, std::string(static_cast<size_t>(c.length), 'a'), 20, Colour::kBlue,
                        Colour::kYellow);
        // The cell left of the text must be blank. A text starting in column 1 has no such cell,
        // so the added 1 makes the check look at column 1 itself and expect the letter.
        EXPECT_EQ(h.platform.Char(20, c.column - 1 + (c.column == 1)), c.column == 1 ? 'a' : ' ')
            << c.length;
        EXPECT_EQ(h.platform.Char(20, c.column), 'a') << c.length;
        EXPECT_EQ(h.platform.Char(20, c.column + c.length - 1), 'a') << c.length;
        // The text ends well before column 80 in these cases, so this shows that the colour covers
        // the whole row.
        EXPECT_EQ(h.platform.Attr(20, 80), 0x1E);
    }
    Harness h;
    WriteCentredRow(h.g.ui, "abc", 24, Colour::kBlue, Colour::kBlue);
    // An empty text still blanks and recolours the full row, which is how the "abc" written just
    // before disappears.
    WriteCentredRow(h.g.ui, "", 24, Colour::kBlack, Colour::kBlack);
    EXPECT_EQ(h.Row(24), std::string(80, ' '));
    EXPECT_EQ(h.platform.Attr(24, 40), 0x00);
}

TEST(Markup, CentresHighlightsAndFillsTheField) {
    Harness h;
    // "\" + seven characters + one "#": n = 7, p = floor(13 / 2) = 6.
    WriteMarkupLine(h.g.ui, 0, 5, 11, 20, "\\ab#cdefg", Colour::kBlue, Colour::kLightGrey,
                    Colour::kRed, Colour::kYellow);
    // Six blanks, seven letters and seven blanks fill the 20 columns from 11 to 30. The text
    // therefore starts at column 17, and the "c" after the "#" lands on 19.
    EXPECT_EQ(h.Cells(5, 11, 20), "      abcdefg       ");
    EXPECT_EQ(h.platform.Attr(5, 19), 0x4E);  // the character after "#"
    EXPECT_EQ(h.platform.Attr(5, 18), 0x17);
    EXPECT_EQ(h.platform.Attr(5, 30), 0x17);  // blanks to the field's end
    EXPECT_EQ(h.platform.Char(5, 31), ' ');
}

TEST(Markup, SpansAndTheirEnds) {
    struct Case {
        const char* text;
        const char* shown;
        const char* highlighted;  // 'h' under highlighted cells
    };
    // "#" highlights one character and "@" switches a highlighted span on or off. A span left open
    // lasts to the end of the text, as "x@ab" shows.
    const Case cases[] = {
        {"@ab@cd", "abcd", "hh  "},
        {"x@ab", "xab", " hh"},
        {"@a#b@c", "a#bc", "hhh "},  // "#" inside a span is shown
        {"a#bc#d", "abcd", " h h"},
    };
    for (const auto& c : cases) {
        Harness h;
        WriteMarkupLine(h.g.ui, 3, 2, 3, 10, c.text, Colour::kBlack, Colour::kLightGrey,
                        Colour::kBlue, Colour::kWhite);
        EXPECT_EQ(h.Cells(2, 3, static_cast<int>(strlen(c.shown))), c.shown) << c.text;
        for (size_t i = 0; i < strlen(c.highlighted); ++i) {
            const bool high = h.platform.Attr(2, 3 + static_cast<int>(i)) == 0x1F;
            // Comparing both ways also catches a highlight that spreads to a cell marked with a
            // space.
            EXPECT_EQ(high, c.highlighted[i] == 'h') << c.text << " at " << i;
        }
    }
}

TEST(Markup, StartRightOfTheFieldBlanksFirstAndLongTextsRunOn) {
    Harness h;
    FillBox(h.g.ui, 1, 3, 80, 1, 'x', Colour::kBlack, Colour::kLightGrey);
    // The field covers columns 5 to 10 and the text starts at 8. Columns 5 to 7 are blanked, the
    // six letters run on to column 13, and the 'x' cells at 4, 14 and 15 stay.
    WriteMarkupLine(h.g.ui, 8, 3, 5, 6, "abcdef", Colour::kBlack, Colour::kLightGrey,
                    Colour::kBlack, Colour::kWhite);
    EXPECT_EQ(h.Cells(3, 4, 12), "x   abcdefxx");
    Harness full;
    // A text as wide as its field would get floor(0 / 2) = 0 blanks. The minimum of 1 pushes it
    // one column past the field's end, to column 5.
    WriteMarkupLine(full.g.ui, 0, 3, 1, 4, "\\abcd", Colour::kBlack, Colour::kLightGrey,
                    Colour::kBlack, Colour::kWhite);
    EXPECT_EQ(full.Cells(3, 1, 5), " abcd");  // p is at least 1
}

TEST(Pages, ReportHeaderPlacesTitleNameAndLevel) {
    Harness h;
    h.g.records.TextBank[TextLine::kReportHeading] = "BILAN";
    DrawReportPage(h.g.ui, h.g.records);
    // With no pupil name set, the middle stays blank: 5 + 71 + 4 characters make up the 80
    // columns.
    EXPECT_EQ(h.Row(1), "BILAN" + std::string(71, ' ') + "CE1 ");
    EXPECT_EQ(h.Cells(2, 1, 2), "▒▒");
    h.g.records.PupilName = "LUCIE";
    DrawReportPage(h.g.ui, h.g.records);
    EXPECT_EQ(h.Cells(1, 37, 5), "LUCIE");  // floor((80 - 5) / 2)
    EXPECT_EQ(h.platform.Attr(1, 1),
              Attribute(h.g.ui.ColourTable[Slot::kWhite], h.g.ui.ColourTable[Slot::kBlue]));
}

TEST(Pages, PageFrameHasTheTitleBoxOverThePattern) {
    Harness h;
    DrawPageFrame(h.g.ui, "KAMIX");
    // The box spans columns 10 to 69 of rows 1 to 3. Its shadow lies one column right and one row
    // down, so in row 4 the pattern still shows at column 10 and the shadow begins at 11.
    EXPECT_EQ(h.Cells(1, 9, 3), "░╓─");
    EXPECT_EQ(h.Cells(2, 33, 5), "KAMIX");
    EXPECT_EQ(h.Cells(3, 69, 2), "╜ ");  // the shadow on the right
    EXPECT_EQ(h.Cells(4, 10, 3), "░  ");
    std::string pattern;
    // The glyph takes several bytes in UTF-8, so the row is built by appending; the string
    // constructor that repeats a character handles single bytes only.
    for (int i = 0; i < 80; ++i) pattern += "░";
    EXPECT_EQ(h.Row(25), pattern);
}

TEST(PrintHeading, FramesOrUnderlinesTheTitle) {
    Harness h;
    const std::string title(20, 'T');
    HeadingRequest{.blankLines = 2,
                   .dateAndTime = true,
                   .style = HeadingRequest::kFramed,
                   .alignment = HeadingRequest::kCentred,
                   .title = title}
        .Print(h.g.ui);
    // A reference to the printer's own list, so it follows each clear and each later Print.
    const auto& lines = h.platform.printer.lines;
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[2], "12-30-2026          09:00:00");
    EXPECT_EQ(lines[3], "");
    // The frame is 24 wide: the title's 20, a space on each side and the two borders. Half of the
    // remaining 56 columns gives the indent of 28. Printer lines hold single raw bytes, unlike the
    // UTF-8 that Cells returns.
    EXPECT_EQ(lines[4], std::string(28, ' ') + "\xC9" + std::string(22, '\xCD') + "\xBB");
    EXPECT_EQ(lines[6], std::string(28, ' ') + "\xBA " + title + " \xBA");
    EXPECT_EQ(lines[9], "");

    h.platform.printer.lines.clear();
    HeadingRequest{
        .style = HeadingRequest::kUnderlined, .alignment = HeadingRequest::kRight, .title = title}
        .Print(h.g.ui);
    // With no blank lines and no date requested, an underlined heading is just the title and its
    // rule, without the closing blank line a framed one has.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(60, ' ') + title);
    EXPECT_EQ(lines[1], std::string(60, ' ') + std::string(20, '\xC4'));

    h.platform.printer.lines.clear();
    // Framed, 79 characters need 83 columns, more than the 80 available, so the indent must stop
    // at zero instead of going negative.
    HeadingRequest{.style = HeadingRequest::kFramed,
                   .alignment = HeadingRequest::kCentred,
                   .title = std::string(79, 'L')}
        .Print(h.g.ui);
    EXPECT_EQ(lines[0].substr(0, 2), "\xC9\xCD");  // no indent at all
}

// The printer-error dialog shows its own lines; the heading printed once the
// printer takes them again is still the heading asked for.
TEST(PrintHeading, ARetryAfterThePrinterErrorDialogPrintsTheSameHeading) {
    Harness h;
    h.UseTestTexts();
    h.platform.printer.ready = false;
    // The script is queued before Print because Print returns only when the dialog has been
    // answered. The printer has to be ready before Enter is pressed, or the retry would fail
    // again.
    h.platform.Idle(0.2)
        .Then([&] { h.platform.printer.ready = true; })
        .Press(Key::Char(key::kEnter));  // again
    HeadingRequest{.blankLines = 1,
                   .style = HeadingRequest::kUnderlined,
                   .alignment = HeadingRequest::kRight,
                   .title = "TITRE"}
        .Print(h.g.ui);
    // Comparing the whole list shows that neither a line of the dialog nor a second copy of the
    // blank line reached the paper. The indent is 80 - 5 = 75.
    EXPECT_EQ(h.platform.printer.lines,
              (std::vector<std::string>{"", std::string(75, ' ') + "TITRE",
                                        std::string(75, ' ') + std::string(5, '\xC4')}));
}

}  // namespace
}  // namespace kamix
