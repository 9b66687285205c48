// Scenarios of the options menu: the switches, the test print, the change of
// pupil and the printer-error dialog.
#include <gtest/gtest.h>

#include "main/program.h"
#include "platform/cp437.h"
#include "tests/harness.h"

namespace kamix {
namespace {

// Plays scripted keys through the whole program and looks at the screen, the program state, the
// files and the printer along the way. Press, Type, Idle, Check and Option add steps to one
// script, and p.Run() plays them in order, so a check sees what the steps queued before it have
// done. The script begins by naming the pupil LEA, which leads to the main menu, and Option has to
// be queued where that menu is showing.
constexpr Key kEnter = Key::Char(key::kEnter), kEscape = Key::Char(key::kEscape),
              kTab = Key::Char(key::kTab);

// A new pupil at the main menu.
struct OptionsProgram : test::Program {
    OptionsProgram() { StartAs("LEA"); }
    // Opens the options menu and chooses the line with hot key `key`.
    OptionsProgram& Option(const std::string& key) {
        // Typing a hot key just moves the highlight; the Enter after it chooses the line.
        platform.Type("O").Press(kEnter).Type(key).Press(kEnter);
        return *this;
    }
};
using Program = OptionsProgram;

TEST(Options, MusicSwitchesAndTheLineFollows) {
    Program p;
    p.Check([&] { EXPECT_EQ(p.g.ui.MusicOn, kTrue); });
    p.Option("M");  // "Musique off"
    p.Check([&] {
        EXPECT_EQ(p.g.ui.MusicOn, 0);
        EXPECT_EQ(p.g.ui.MusicSaved, 0);
        EXPECT_FALSE(p.Shows("Au hasard"));  // the menu closed at once
    });
    // The line names the change it would make, not the present state: with the music off it reads
    // "Musique on".
    p.platform.Type("O").Press(kEnter);
    p.Check([&] { EXPECT_TRUE(p.Shows("Musique on")); });
    p.Run();
}

TEST(Options, ColourSchemeSwitchesAndComesBack) {
    Program p;
    // Filled by the first check and compared in the last, while p.Run() plays the script, so both
    // live outside the lambdas.
    std::string colourScreen;
    uint8_t colourAttr = 0;
    p.Check([&] {
        colourScreen = p.platform.Text();
        colourAttr = p.platform.Attr(10, 40);
    });
    p.Option("N");  // "Noir et blanc"; the main screen is drawn again
    p.Check([&] {
        EXPECT_EQ(p.g.ui.ColourMode, 0);
        EXPECT_NE(p.platform.Attr(10, 40), colourAttr);
        EXPECT_EQ(p.g.ui.ColourTable[Slot::kCyan], Colour::kLightGrey);
    });
    p.platform.Type("O").Press(kEnter);
    p.Check([&] { EXPECT_TRUE(p.Shows("Couleurs")); });
    // The hot key changes with the label: N while in colour, C while in black and white.
    p.platform.Type("C").Press(kEnter);
    p.Check([&] {
        EXPECT_EQ(p.g.ui.ColourMode, kTrue);
        EXPECT_EQ(p.platform.Attr(10, 40), colourAttr);
        EXPECT_TRUE(p.platform.Text() == colourScreen);
    });
    p.Run();
}

TEST(Options, SwitchingThePrinterOnMakesTheTestPrint) {
    Program p;
    p.Option("I");  // "Imprimante on"
    p.Check([&] {
        EXPECT_TRUE(p.g.ui.PrinterOn);
        const auto& lines = p.platform.printer.lines;
        ASSERT_EQ(lines.size(), 11u);
        EXPECT_EQ(lines[0], "");
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(lines[2], "");
        EXPECT_EQ(lines[3].substr(0, 10), "12-30-2026");
        EXPECT_EQ(lines[3].substr(10, 10), std::string(10, ' '));
        // 10 characters of date, 10 spaces and 8 of time make 28.
        EXPECT_EQ(lines[3].size(), 28u);  // hh:mm:ss
        EXPECT_EQ(lines[4], "");
        // "LEA" centred in a double frame: indent (80 - 3) / 2 - 2.
        EXPECT_EQ(lines[5], std::string(36, ' ') + "\xC9\xCD\xCD\xCD\xCD\xCD\xBB");
        // 77 / 2 is 38 in whole numbers, less 2 gives 36. The five \xCD of the border span the
        // three letters and a space on either side.
        EXPECT_EQ(lines[7], std::string(36, ' ') + "\xBA LEA \xBA");
        EXPECT_EQ(lines[9], std::string(36, ' ') + "\xC8\xCD\xCD\xCD\xCD\xCD\xBC");
        EXPECT_EQ(lines[10], "");
        EXPECT_EQ(p.platform.printer.jobs, 1);  // the test page goes out at once
    });
    p.platform.Type("O").Press(kEnter);
    p.Check([&] { EXPECT_TRUE(p.Shows("Imprimante off")); });
    p.platform.Type("I").Press(kEnter);
    p.Check([&] {
        EXPECT_FALSE(p.g.ui.PrinterOn);
        EXPECT_EQ(p.platform.printer.jobs, 2);  // switching off sends the log
    });
    p.Run();
}

TEST(Options, PrinterOnWithNoPrinterShowsTheDialogAndGivingUpLeavesItOff) {
    Program p;
    p.Check([&] { p.platform.printer.ready = false; });
    p.Option("I");
    p.Check([&] { EXPECT_TRUE(p.Shows("Encore")); });
    // Enter alone would retry; Tab moves to the button that gives up.
    p.platform.Press(kTab).Press(kEnter);
    p.Check([&] {
        EXPECT_FALSE(p.g.ui.PrinterOn);
        EXPECT_TRUE(p.Shows("Entrée choisit"));  // the main screen, drawn afresh
        EXPECT_TRUE(p.platform.printer.lines.empty());
    });
    p.Run();
}

TEST(Options, RetryingPrintsTheFailedLineAgain) {
    Program p;
    p.Check([&] { p.platform.printer.ready = false; });
    p.Option("I");
    // Has to run as a script step, while the dialog is open: the first line has already failed and
    // the retry finds the printer ready.
    p.Check([&] { p.platform.printer.ready = true; });
    p.platform.Press(kEnter);  // print it again
    p.Check([&] {
        EXPECT_TRUE(p.g.ui.PrinterOn);
        // The same count as an undisturbed test print, so the failed line is neither lost nor
        // doubled.
        EXPECT_EQ(p.platform.printer.lines.size(), 11u);
    });
    p.Run();
}

TEST(Options, UnattendedAPrinterErrorGivesUp) {
    Program p;
    p.Check([&] { p.platform.printer.ready = false; });
    p.Option("I");
    // No key answers the dialog; it has to close by itself within this time and give up, although
    // Enter would retry.
    p.platform.Idle(130);
    p.Check([&] { EXPECT_FALSE(p.g.ui.PrinterOn); });
    p.Run();
}

TEST(Options, EscapeAndStayingReopensTheOptionsOnTheSameLine) {
    Program p;
    // N without Enter highlights the colour line but leaves the scheme alone.
    p.platform.Type("O").Press(kEnter).Type("N").Press(kEscape);
    p.Check([&] { EXPECT_TRUE(p.Shows("Tu veux partir ?")); });
    p.platform.Press(kTab).Press(kEnter);
    p.Check([&] {
        EXPECT_TRUE(p.Shows("Au hasard"));
        EXPECT_EQ(p.g.nav.OptionsItem, 6);
    });
    // Enter with no hot key switches the scheme only if the highlight came back to that line.
    p.platform.Press(kEnter);
    p.Check([&] { EXPECT_EQ(p.g.ui.ColourMode, 0); });
    p.Run();
}

TEST(Options, ChangingThePupilSavesAndAsksAgain) {
    Program p;
    p.Check([&] {
        // Stands in for playing an exercise; a pupil with nothing done gets no results file.
        p.g.records.Results.ResultsDirty = true;  // as after a finished exercise
        p.g.records.Results.Scores[1][1] = 10;
        p.g.records.Results.Attempts[1][1] = 1;
    });
    p.Option("U");
    p.Check([&] {
        EXPECT_TRUE(p.dir.Exists("LEA.BIL"));
        EXPECT_EQ(SplitLines(p.dir.Read("PRENOM.DAT"))[0], "LEA");
        EXPECT_TRUE(p.Shows("t92"));  // the first question again
    });
    p.platform.Press(kEnter).Type("MAX").Press(kEnter);
    p.Check([&] {
        EXPECT_EQ(p.g.records.PupilName, "MAX");
        // The 10 set for LEA must not carry over to MAX.
        EXPECT_EQ(p.g.records.Results.Scores[1][1], 0);  // the new pupil's own results
        EXPECT_EQ(p.g.records.Results.RunColumn, 1);
    });
    p.Run();
}

}  // namespace
}  // namespace kamix
