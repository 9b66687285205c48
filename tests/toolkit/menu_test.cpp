// The menu widget and the dialog box.
#include "toolkit/menu.h"

#include <gtest/gtest.h>

#include "tests/harness.h"
#include "toolkit/dialog.h"
#include "toolkit/endings.h"
#include "toolkit/screen.h"

namespace kamix {
namespace {

using test::Harness;

// These are the height and widening that a DialogRequest also gets when it names none, as
// DrawsOverTheScreenAndRestoresIt checks, so a layout worked out with them matches the box that
// ThreeButtons shows.
constexpr ButtonHeight kLow = ButtonHeight::kThreeRows;
constexpr DialogWidening kNarrow = DialogWidening::k6Columns;

constexpr Key kEnter = Key::Char(key::kEnter), kEscape = Key::Char(key::kEscape);

// The exercise menu's shape: a title line, separators and ten lines.
MenuRequest ExerciseLikeMenu() {
    MenuRequest m{.left = 48,
                  .top = 4,
                  .frame = 4,
                  .slot = ScreenSlot::kThirdMenu,
                  .colourSlots = MenuColours{Slot::kDark, Slot::kBrightRed, Slot::kDark,
                                             Slot::kWhite, Slot::kLightGrey, Slot::kBrightGreen,
                                             Slot::kBrown, Slot::kWhite}};
    m.title = "EXERCICES ";
    // The first character of a line is its mark, not its text: T makes a title line, = a separator
    // and a blank a plain choice. A # is not drawn and makes the character after it the hot key.
    m.lines = {"TA. Titre", "="};
    for (int i = 1; i <= 9; ++i) m.lines.push_back(" Exercice  #" + std::to_string(i));
    m.lines.push_back(" Exercice 1#0");
    m.lines.push_back("=");
    m.lines.push_back(" #Retour");
    m.highlight = 1;
    m.idleChoice = 3;
    return m;
}

// If the script runs out before the menu returns, the choice keeps its initial value, so a test
// that expects an ending must script enough keys or idle time to reach it.
MenuChoice RunMenu(Harness& h, const MenuRequest& m) {
    MenuChoice choice;
    test::RunUntilScriptEnds([&] { choice = m.Show(h.g.ui); });
    return choice;
}

TEST(Menu, KeysMoveTheHighlightAndEndTheChoice) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        int ending, line, functionKey;
    };
    const Key down = Key::Scan(scan::kDown), up = Key::Scan(scan::kUp);
    const Case cases[] = {
        {"highlight 1 starts on the first exercise", {kEnter}, 1, 3, 0},
        {"up from the first wraps to the last, over separators", {up, kEnter}, 1, 14, 0},
        {"down from the last wraps over the title line",
         {Key::Scan(scan::kEnd), down, kEnter},
         1,
         3,
         0},
        {"a hot key moves, Enter chooses", {Key::Char('3'), kEnter}, 1, 5, 0},
        {"the tenth line is chosen with 0", {Key::Char('0'), kEnter}, 1, 12, 0},
        {"Alt+R finds the hot key R", {Key::Scan(19), kEnter}, 1, 14, 0},
        {"Alt between the letter rows finds a line without hot key",
         {Key::Scan(27), kEnter},
         1,
         3,
         0},
        {"Tab and blank go down", {Key::Char('\t'), Key::Char(' '), kEnter}, 1, 5, 0},
        {"Shift+Tab goes up", {Key::Scan(scan::kShiftTab), kEnter}, 1, 14, 0},
        {"Page Down goes to the last line", {Key::Scan(scan::kPageDown), kEnter}, 1, 14, 0},
        {"Escape", {down, kEscape}, 0, 4, 0},
        {"right arrow", {Key::Scan(scan::kRight)}, -1, 3, 0},
        {"left arrow", {Key::Scan(scan::kLeft)}, -2, 3, 0},
        {"F3", {Key::Scan(61)}, -3, 3, 3},
        {"Shift+F10", {Key::Scan(93)}, -4, 3, 10},
        {"Ctrl+F1", {Key::Scan(94)}, -5, 3, 1},
        {"Alt+F2", {Key::Scan(105)}, -6, 3, 2},
    };
    for (const auto& c : cases) {
        // A new harness for each case keeps keys, screen and idle state from leaking into the next
        // one.
        Harness h;
        for (const auto& k : c.keys) h.platform.Press(k);
        const MenuChoice choice = RunMenu(h, ExerciseLikeMenu());
        EXPECT_EQ(choice.ending, c.ending) << c.what;
        EXPECT_EQ(choice.line, c.line) << c.what;
        // A 0 in the table means that the field is not compared, since only the function key
        // endings are expected to fill it.
        if (c.functionKey != 0) {
            EXPECT_EQ(choice.functionKey, c.functionKey) << c.what;
        }
        // However the menu ends, it must leave the idle state switched off for whatever runs next.
        EXPECT_FALSE(h.g.ui.Idle.on) << c.what;
    }
}

TEST(Menu, DrawsTheBoxShadowTitleAndHotKeys) {
    Harness h;
    MenuRequest m = ExerciseLikeMenu();
    // With highlight 0 the menu returns without waiting for input, which is why no key is scripted
    // here.
    m.highlight = 0;  // draw only
    m.Show(h.g.ui);
    // w = 13 (" Exercice  #1"): the box is 19 wide, 18 high.
    EXPECT_EQ(LayOutMenu(m).lines, 14);
    // The width is 13 + 6 = 19, so the frame takes columns 48 to 66. The height is 14 lines, the
    // title, the rule under it and two borders, 18 in all, so rows 4 to 21. Line n is drawn on row
    // n + 6.
    EXPECT_EQ(h.Cells(4, 48, 19), "╒═════════════════╕");
    EXPECT_EQ(h.Cells(5, 49, 17), "   EXERCICES     ");
    EXPECT_EQ(h.Cells(6, 48, 19), "╞═════════════════╡");
    EXPECT_EQ(h.Cells(7, 49, 17), "  A. Titre       ");
    EXPECT_EQ(h.Cells(9, 49, 17), "  Exercice  1    ");
    EXPECT_EQ(h.platform.Attr(9, 61),
              Attribute(h.g.ui.ColourTable[Slot::kWhite], h.g.ui.ColourTable[Slot::kBrown]));
    EXPECT_EQ(h.platform.Attr(9, 60),
              Attribute(h.g.ui.ColourTable[Slot::kWhite], h.g.ui.ColourTable[Slot::kDark]));
    EXPECT_EQ(h.Cells(20, 49, 17), "  Retour         ");
    EXPECT_EQ(h.Cells(21, 48, 19), "╘═════════════════╛");
    EXPECT_EQ(h.platform.Attr(22, 67), 0x00);  // the shadow
    EXPECT_EQ(h.platform.Attr(5, 67), 0x00);
    // Hot keys, one per line; separators repeat the line above.
    EXPECT_EQ(LayOutMenu(m).hotKeys, "  1234567890" + std::string("0R"));
    // The map is indexed row by row from 0, here for row 9, column 49. The cell holds the number
    // of the line, 3, and not its hot key, which is 1. The separator on row 8 holds a blank.
    EXPECT_EQ(h.g.ui.ClickMap[(9 - 1) * 80 + 49 - 1], '3');
    EXPECT_EQ(h.g.ui.ClickMap[(8 - 1) * 80 + 49 - 1], ' ');
    // A box that would pass column 78 is moved left.
    m.left = 70;
    m.Show(h.g.ui);
    // Moved left, the 19 columns run from 60 to 78.
    EXPECT_EQ(LayOutMenu(m).left, 79 - 19);
    EXPECT_EQ(h.Cells(4, 60, 2), "╒═");
}

TEST(Menu, FitsOnTheScreenAndCountsItsLines) {
    Harness h;
    // One line, the title, its rule and two borders make 5 rows, which from row 21 would end at
    // row 25. Placed at 24 - 5 = 19, the box ends at row 23 and its title is on row 20.
    MenuRequest m{.left = 3, .top = 21, .frame = 1, .slot = ScreenSlot::kDialog, .highlight = 0};
    // An empty line has no mark at all, which brings the same single beep as an unknown mark but
    // still counts in the height.
    m.lines = {""};  // one empty line is still a line
    m.title = "LONG TITLE";
    m.Show(h.g.ui);
    EXPECT_EQ(LayOutMenu(m).lines, 1);
    EXPECT_EQ(LayOutMenu(m).top, 24 - 5);  // lifted to end at row 23
    EXPECT_EQ(h.Cells(20, 4, 14), "  LONG TITLE  ");
    EXPECT_EQ(h.Cells(23, 3, 2), "└─");                                      // p = 2 on both sides
    EXPECT_EQ(h.platform.speaker.Count(RecordingSpeaker::Sound::kBeep), 1);  // no mark
}

TEST(Menu, UnknownMarkBeepsAndDrawsNothing) {
    Harness h;
    // The column comes before the row in this call, while Cells takes the row first. The mark goes
    // one column to the right of the one given: the second call, at column 5 of row 6, is read
    // back from column 6.
    DrawMenuLine(h.g.ui, 5, 5, 6, "X", "abc", 1);
    EXPECT_EQ(h.platform.speaker.Count(RecordingSpeaker::Sound::kBeep), 1);
    EXPECT_EQ(h.Cells(5, 5, 8), "        ");
    DrawMenuLine(h.g.ui, 5, 6, 6, "V", "ab#c", 1);
    EXPECT_EQ(h.Cells(6, 6, 10), "√ abc     ");
}

TEST(Menu, TitleBackgroundFallsBackToSlotThree) {
    Harness h;
    MenuRequest m{.left = 3,
                  .top = 3,
                  .frame = 4,
                  .slot = ScreenSlot::kDialog,
                  .highlight = 0,
                  .colourSlots = MenuColours{Slot::kDark, Slot::kWhite, Slot::kDark, Slot::kWhite,
                                             Slot::kLightGrey, Slot::kBrightGreen, Slot::kBrown,
                                             Slot::kWhite}};  // slot 2 = 0, slot 3 = 15
    m.title = "T";
    m.lines = {" a"};
    m.Show(h.g.ui);
    // The title background slot holds colour 0, so the next slot's 15 is used. An attribute has
    // only three bits for the background, which turns 15 into 7, hence 0x7F and not 0xFF.
    EXPECT_EQ(h.platform.Attr(4, 4), 0x7F);  // 15 on 15 shows white on light grey
}

TEST(Menu, IdleChoiceComesAtExactlyIdleDelayTwo) {
    Harness h;
    h.g.ui.IdleFlag = true;
    h.g.ui.IdleDelay2 = 3;
    int highlightedAt3 = 0;
    // At 2.9 s the wait has already ended, because the elapsed time is rounded to the nearest
    // second and reaches 3 at 2.5 s. The chosen line then stays highlighted for half a second, and
    // this look falls within it.
    h.platform.Idle(2.9).Then([&] {
        for (int r = 1; r <= 25; ++r) {
            if (h.platform.Attr(r, 63) == Attribute(h.g.ui.ColourTable[Slot::kBrightGreen],
                                                    h.g.ui.ColourTable[Slot::kLightGrey])) {
                highlightedAt3 = r;
            }
        }
    });
    h.platform.Idle(60);
    const double start = h.platform.Clock();
    const MenuChoice choice = RunMenu(h, ExerciseLikeMenu());
    EXPECT_EQ(choice.ending, 1);
    EXPECT_EQ(choice.line, 3);
    EXPECT_NEAR(h.platform.Clock() - start, 2.5 + 0.5, 0.1);  // 3 s rounded, then half a second
    EXPECT_EQ(highlightedAt3, 9);
}

TEST(Menu, MouseHoverHighlightsAndAClickChooses) {
    Harness h;
    h.g.ui.MouseOn = kTrue;
    h.platform.Idle(0.2).Point(12, 65).Idle(0.2).Click(30, 1).Idle(10);  // a click anywhere
    const MenuChoice choice = RunMenu(h, ExerciseLikeMenu());
    EXPECT_EQ(choice.ending, 1);
    EXPECT_EQ(choice.line, 6);
    EXPECT_FALSE(h.platform.mouse.visible);
}

TEST(Menu, TwoReleasesBetweenPollsAreNoClick) {
    Harness h;
    h.g.ui.MouseOn = kTrue;
    // If the double release counted as a click, the menu would end with 1 before Escape is read.
    h.platform.Idle(0.2).Click(12, 65, 2).Idle(0.2).Press(kEscape);
    EXPECT_EQ(RunMenu(h, ExerciseLikeMenu()).ending, 0);
}

// A line asked for that is not one of the menu's, first or by the idle
// choice, gives the first line (here the first exercise, past the title
// line): nothing is read before or after the lines.
TEST(Menu, LinesAskedOutsideTheMenuGiveTheFirst) {
    // 15 is one past the 14 lines, and the large values are the limits of a 16-bit integer. 0 is
    // left out because as a highlight it asks for drawing only.
    for (int asked : {-1, -32768, 15, 32767}) {
        Harness h;
        MenuRequest m = ExerciseLikeMenu();
        m.highlight = asked;
        h.platform.Press(kEnter);
        EXPECT_EQ(RunMenu(h, m).line, 3) << asked;

        Harness idle;
        idle.g.ui.IdleFlag = true;
        // The highlight is valid again here, so that the idle choice is the only number outside
        // the menu.
        m.highlight = 1;
        m.idleChoice = asked;
        idle.platform.Idle(60);
        const MenuChoice choice = RunMenu(idle, m);
        EXPECT_EQ(choice.ending, 1) << asked;
        EXPECT_EQ(choice.line, 3) << asked;
    }
}

// Dialog boxes.

TEST(Dialog, LayoutOfTheWorkedExample) {
    // The two zeros at the end leave the place to the layout, which centres the box: 38 columns
    // from column 22 leave 21 free on both sides, and 11 rows from row 7 leave 6 above and 8
    // below.
    const DialogLayout d = LayOutDialog({std::string(30, 'm'), "short", ""}, {"Oui", "Non", ""}, 1,
                                        kLow, kNarrow, 0, 0);
    EXPECT_EQ(d.buttonWidth, 7);
    EXPECT_EQ(d.gap, 6);
    EXPECT_EQ(d.width, 38);
    EXPECT_EQ(d.left, 22);
    EXPECT_EQ(d.height, 11);
    EXPECT_EQ(d.top, 7);
    // The default button is kept between 1 and the number of buttons that have a text: with two of
    // them, 3 becomes 2, and 0 or less becomes 1.
    EXPECT_EQ(LayOutDialog({"a"}, {"1", "2", ""}, 3, kLow, kNarrow, 0, 0).defaultButton, 2);
    EXPECT_EQ(LayOutDialog({"a"}, {"1", "2", ""}, 0, kLow, kNarrow, 0, 0).defaultButton, 1);
    EXPECT_EQ(LayOutDialog({"a"}, {"1", "2", ""}, -1, kLow, kNarrow, 0, 0).defaultButton, 1);
    EXPECT_EQ(LayOutDialog({"a"}, {"1", "2", ""}, -32768, kLow, kNarrow, 0, 0).defaultButton, 1);
    EXPECT_EQ(LayOutDialog({"a"}, {"1", "", ""}, 1, static_cast<ButtonHeight>(7),
                           static_cast<DialogWidening>(9), 0, 0)
                  .buttonHeight,
              3);  // other codes: the first
}

int RunDialog(Harness& h, DialogRequest r) {
    // -1 stays if the script ends before the dialog does. It differs from 0, the answer of a
    // dialog without buttons.
    int button = -1;
    test::RunUntilScriptEnds([&] { button = r.Show(h.g.ui); });
    return button;
}

// The default and the idle choice are different buttons, so a result of 1 without any key can only
// come from the idle time.
DialogRequest ThreeButtons() {
    return {.messages = {"Que faire ?", "", ""},
            .buttons = {"Stop", "Encore", "Suite"},
            .defaultButton = 3,
            .slot = ScreenSlot::kThirdMenu,
            .idleChoice = 1};
}

TEST(Dialog, OnlyTheLastCharacterOfAKeyCounts) {
    struct Case {
        std::vector<Key> keys;
        int button;
    };
    // A special key arrives with a scan code that equals the code of a letter, such as 73 for both
    // Page Up and I, and the dialog looks at that code alone. Forward keys go 3, 1, 2 and backward
    // keys 3, 2, 1, so Q then M ends on 2 and G then O on 1.
    const Case cases[] = {
        {{kEnter}, 3},
        {{Key::Char('\t'), kEnter}, 1},  // after 3 comes 1
        {{Key::Char('I'), kEnter}, 1},   // the letters of Page Up, Page Down, right arrow
        {{Key::Char('Q'), Key::Char('M'), kEnter}, 2},
        {{Key::Char('K'), kEnter}, 2},  // and of Home, End, left arrow
        {{Key::Char('G'), Key::Char('O'), kEnter}, 1},
        {{Key::Scan(scan::kShiftTab), kEnter}, 2},
        {{kEscape, Key::Char('x'), kEnter}, 3},  // nothing else does anything
    };
    for (const auto& c : cases) {
        Harness h;
        for (const auto& k : c.keys) h.platform.Press(k);
        EXPECT_EQ(RunDialog(h, ThreeButtons()), c.button) << testing::PrintToString(c.keys[0]);
    }
}

// A default button below the first is the first, drawn and chosen as such.
TEST(Dialog, ADefaultBelowTheFirstButtonIsTheFirst) {
    Harness h;
    DialogRequest r = ThreeButtons();
    r.defaultButton = -2;
    h.platform.Press(kEnter);
    EXPECT_EQ(RunDialog(h, r), 1);
}

TEST(Dialog, DrawsOverTheScreenAndRestoresIt) {
    Harness h;
    // Filling all 80 x 25 cells with a pattern makes a cell that is not put back differ from the
    // saved screen, in its character or its colours.
    FillBox(h.g.ui, 1, 1, 80, 25, 176, Colour::kCyan, Colour::kBlack);
    const ScreenCells before = h.platform.Screen().Cells();
    std::string shown;
    // The short idle time lets the box be drawn before its text is copied, and Enter closes it
    // only after that.
    h.platform.Idle(0.1).Then([&] { shown = h.platform.Text(); }).Press(kEnter);
    RunDialog(h, ThreeButtons());
    EXPECT_EQ(h.platform.Screen().Cells(), before);
    EXPECT_NE(shown.find("Que faire ?"), std::string::npos);
    EXPECT_NE(shown.find("╔"), std::string::npos);
    const DialogRequest r = ThreeButtons();
    const DialogLayout d =
        LayOutDialog(r.messages, r.buttons, r.defaultButton, r.height, r.widening, r.top, r.left);
    EXPECT_EQ(d.buttonHeight, 3);
    EXPECT_EQ(d.extraWidth, 6);
}

TEST(Dialog, WithoutButtonsItWaitsForAnyKey) {
    Harness h;
    std::string prompt;
    h.platform.Idle(0.1).Then([&] { prompt = h.Row(24); }).Press(Key::Char('a'));
    EXPECT_EQ(RunDialog(h, {.messages = {"Bravo", "", ""}}), 0);
    EXPECT_NE(prompt.find("Appuyez sur une touche pour continuer ..."), std::string::npos);
}

TEST(Dialog, IdleChoiceComesAfterMoreThanIdleDelayTwo) {
    Harness h;
    h.g.ui.IdleFlag = true;
    h.g.ui.IdleDelay2 = 3;
    h.platform.Idle(60);
    const double start = h.platform.Clock();
    EXPECT_EQ(RunDialog(h, ThreeButtons()), 1);
    // The dialog needs more than 3 rounded seconds, so it gives up at 3.5 s where the menu does at
    // 2.5 s. Both then add half a second.
    EXPECT_NEAR(h.platform.Clock() - start, 3.5 + 0.5, 0.1);
}

TEST(Dialog, AClickOnAButtonPicksItAndBesideIsIgnored) {
    Harness h;
    h.g.ui.MouseOn = kTrue;
    // The arguments must stay the same as those of ThreeButtons, or the clicks below would miss
    // the buttons drawn.
    const DialogLayout d =
        LayOutDialog({"Que faire ?", "", ""}, {"Stop", "Encore", "Suite"}, 3, kLow, kNarrow, 0, 0);
    // This is one column to the left of the first button, so the dialog must stay open. The idle
    // time after it keeps this release apart from the next one, which falls inside the second
    // button.
    h.platform.Idle(0.2).Click(d.buttonTop, d.buttonLeft[0] - 1).Idle(0.2);
    h.platform.Click(d.buttonTop + 1, d.buttonLeft[1] + 2).Idle(10);
    EXPECT_EQ(RunDialog(h, ThreeButtons()), 2);
    EXPECT_FALSE(h.platform.mouse.visible);
}

TEST(Dialog, TooWideEndsTheProgramAtOnce) {
    Harness h;
    h.platform.Press(Key::Char('a'));
    // The inner parentheses are needed: without them the macro would take the commas between the
    // braces as separators of its own arguments.
    EXPECT_THROW(
        (DialogRequest{.messages = {std::string(75, 'x'), "", ""}, .buttons = {"Oui", "", ""}}.Show(
            h.g.ui)),
        ImmediateExit);
    ASSERT_FALSE(h.platform.Screen().Transcript().empty());
    // The number reported is the 75 characters of the message plus the 6 columns of the default
    // widening.
    EXPECT_EQ(h.platform.Screen().Transcript()[0], " 81 Largeur trop grande ...");
}

TEST(TextPanel, WidensToItsLongestLineAndStaysOnTheScreen) {
    Harness h;
    TextPanelRequest{.left = 20,
                     .top = 5,
                     .width = 10,
                     .height = 4,
                     .frame = 2,
                     .slot = ScreenSlot::kDialog,
                     .lines = {"\\@" + std::string(70, 'a') + "@", "b"}}
        .Show(h.g.ui);
    // 72 wide after widening, then moved left to end at column 79.
    EXPECT_EQ(h.Cells(5, 8, 2), "╔═");
    EXPECT_EQ(h.Cells(5, 78, 3), "═╗ ");
    EXPECT_EQ(h.platform.Attr(6, 9),
              Attribute(h.g.ui.ColourTable[Slot::kPanelFg], h.g.ui.ColourTable[Slot::kPanelBg]));
    EXPECT_EQ(h.platform.Attr(6, 10), Attribute(h.g.ui.ColourTable[Slot::kPanelMarkFg],
                                                h.g.ui.ColourTable[Slot::kPanelMarkBg]));
    EXPECT_EQ(h.Cells(7, 9, 3), "b  ");
}

}  // namespace
}  // namespace kamix
