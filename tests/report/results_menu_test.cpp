/*
 * Plays scripted keys into the results menu and the end-of-program report, and checks the screen,
 * the printer and where the program goes next. A test lays its whole script first and then starts
 * the run, so the checks given to Then are made in the middle of it, between two keys. Results
 * supplies the wording and a pupil with a single result; PrintedReport builds on it with the
 * printer switched on. What was printed is looked at after the run, in the lines, hard copies and
 * job count the headless printer keeps.
 */
#include "report/results_menu.h"

#include <gtest/gtest.h>

#include "main/program.h"
#include "platform/cp437.h"
#include "tests/harness.h"
#include "toolkit/idle.h"
#include "toolkit/printing.h"

namespace kamix {
namespace {

constexpr Key kEnter = Key::Char(key::kEnter), kEscape = Key::Char(key::kEscape),
              kTab = Key::Char(key::kTab);

// A pupil with the wording the results screens use. Dialogs drop the keys
// typed ahead of them, so a test lets a moment pass before answering one.
struct Results : test::Harness {
    Results() {
        auto& tb = g.records.TextBank;
        tb[TextLine::kBack] = "Retour";
        tb[TextLine::kMainMenuTitle] = "BILAN";
        // Accented texts go through Cp437 because the screen works in that code page; plain ASCII
        // texts have the same bytes in both.
        tb[TextLine::kWhatNow] = Cp437("Vérifie l'imprimante.");
        tb[TextLine::kChooseWithArrows] = "";
        tb[TextLine::kYes] = "Oui";
        tb[TextLine::kNo] = "Non";
        tb[TextLine::kReportHeading] = "Bilan de";
        tb[TextLine::kChartScale] = "Note";
        tb[TextLine::kChartRuns] = Cp437("Séances");
        tb[TextLine::kChartRunNumbers] = "Nombre";
        tb[TextLine::kChartExercises] = "d'ex.";
        tb[TextLine::kPrinterNotReady] = Cp437("L'imprimante ne répond pas.");
        tb[TextLine::kPrintAgain] = "Recommencer";
        tb[TextLine::kPrintWithout] = "Abandonner";
        tb[TextLine::kHardCopyPrompt1] = "Tape i pour imprimer la page,";
        tb[TextLine::kHardCopyPrompt2] = "ou une autre touche pour continuer.";
        // Subjects are numbered from 1, so the first title is a filler. Subjects 4 and 5 have no
        // title: the menu leaves them out, but the printed report still gives each a page.
        g.nav.SubjectTitles = {"", "CALCUL", "CALCUL MENTAL", "LA CALCULATRICE", "", ""};
        g.records.PupilName = "ANNE";
        // Result rows run ten to a subject: 10 * 1 + 2 - 10 = 2.
        g.records.Results.Scores[2][1] = 6;  // subject 1, chapter 2, first run
        g.records.Results.Attempts[2][1] = 5;
        test::SetPrinterErrorWording(g);
    }
    // The menu's lines start on row 9, under its title and separator.
    uint8_t LineAttr(int item) const { return platform.Attr(8 + item, 27); }
    uint8_t Highlight() const {
        return Attribute(g.ui.ColourTable[Slot::kWhite], g.ui.ColourTable[Slot::kBrown]);
    }
    // The results menu as the options menu opens it; where the program goes on.
    Place Menu() {
        Place next = Place::kEnd;
        // False means that the menu returned by itself; true would mean that the script ran out
        // first, and next would then still be kEnd.
        EXPECT_FALSE(test::RunUntilScriptEnds([&] { next = RunPlace(g, Place::kResultsMenu); }));
        return next;
    }
};

TEST(ResultsMenu, ShowsTheChosenSubjectAndComesBackOnTheLastLine) {
    Results h;
    h.platform.Then([&] {
        EXPECT_EQ(h.Cells(6, 26, 2), "╒═");
        EXPECT_EQ(h.Cells(7, 27, 21), "        BILAN        ");
        EXPECT_EQ(h.Cells(9, 27, 12), "  CALCUL    ");
        EXPECT_EQ(h.Cells(10, 26, 2), "├─");
        EXPECT_EQ(h.Cells(11, 27, 17), "  CALCUL MENTAL  ");
        EXPECT_EQ(h.Cells(14, 26, 2), "╞═");
        EXPECT_EQ(h.Cells(15, 27, 8), "  Retour");
        EXPECT_EQ(h.LineAttr(1), h.Highlight());
        // The hot key of "CALCUL MENTAL" is its "M".
        EXPECT_EQ(h.platform.Attr(11, 36),
                  Attribute(h.g.ui.ColourTable[Slot::kWhite], h.g.ui.ColourTable[Slot::kBrown]));
    });
    // The hot key only moves the highlight; Enter opens the page.
    h.platform.Type("m").Press(kEnter).Then([&] {
        EXPECT_EQ(h.Cells(1, 1, 8), "Bilan de");
        EXPECT_EQ(h.Row(2), std::string(33, ' ') + "CALCUL MENTAL" + std::string(34, ' '));
        // The digit of the first run's count. It is 0 because the pupil's one result belongs to
        // subject 1.
        EXPECT_EQ(h.Cells(20, 25, 1), "0");
        EXPECT_NE(h.Row(24).find("Appuyez sur une touche"), std::string::npos);
    });
    // With the printer off, "i" is a key like any other: it closes the page and prints nothing.
    h.platform.Type("i").Then([&] {
        EXPECT_EQ(h.LineAttr(7), h.Highlight());
        EXPECT_NE(h.LineAttr(1), h.Highlight());
    });
    h.platform.Press(Key::Scan(scan::kLeft));
    EXPECT_EQ(h.Menu(), Place::kMainScreen);
    // Without this, a menu that returned too early would pass with part of the keys and checks
    // never played.
    EXPECT_TRUE(h.platform.ScriptDone());
    EXPECT_TRUE(h.platform.printer.hardCopies.empty());  // the printer is off
}

TEST(ResultsMenu, WithThePrinterOnOnlyIPrintsAndThePromptIsClearedFirst) {
    Results h;
    h.g.ui.PrinterOn = true;
    h.platform.Press(kEnter).Then([&] {
        EXPECT_NE(h.Row(22).find("Tape i pour imprimer la page,"), std::string::npos);
        EXPECT_NE(h.Row(23).find("ou une autre touche"), std::string::npos);
    });
    h.platform.Type("x");                                              // no copy
    // Home is needed because the menu comes back on its last line, where Enter would leave it. The
    // capital "I" prints as well as the small one.
    h.platform.Press(Key::Scan(scan::kHome)).Press(kEnter).Type("I");  // a copy
    h.platform.Type("l").Press(kEnter).Type("i");                      // subject 3: a copy
    h.platform.Press(kEnter);                                          // the last line: back
    EXPECT_EQ(h.Menu(), Place::kMainScreen);
    EXPECT_TRUE(h.platform.ScriptDone());
    const auto& copies = h.platform.printer.hardCopies;
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(h.platform.printer.jobs, 2);  // each copy comes out at once
    // A copy's rows and columns count from 0, the screen's from 1: page[13] at 22 is row 14,
    // column 23.
    const auto& page = copies[0];
    EXPECT_EQ(Utf8FromCp437(page[0].substr(0, 8)), "Bilan de");
    EXPECT_NE(page[0].find("ANNE"), std::string::npos);
    EXPECT_EQ(page[1].substr(36, 6), "CALCUL");
    // The row follows from the average: (33 - 6) / 2 = 13.5, and the half goes to the even row,
    // 14.
    EXPECT_EQ(page[13].substr(22, 4), "  6 ");  // the bar's average
    EXPECT_EQ(page[19].substr(22, 4), "  5 ");  // its count
    // The prompts stood on rows 22 and 23, so they must be wiped before the copy is taken.
    for (int row = 21; row <= 25; ++row) EXPECT_EQ(page[row - 1], std::string(80, ' ')) << row;
    EXPECT_NE(copies[1][1].find("LA CALCULATRICE"), std::string::npos);
}

TEST(ResultsMenu, FunctionKeysChooseAgainAndAnIdlePupilGoesBack) {
    Results h;
    IdleArmFirst(h.g.ui);
    // F1 opens no page; the menu is still there with its first line highlighted.
    h.platform.Press(Key::Scan(scan::kF1)).Press(Key::Scan(scan::kRight)).Then([&] {
        // The right arrow chose the highlighted line.
        EXPECT_EQ(h.Row(2), std::string(36, ' ') + "CALCUL" + std::string(38, ' '));
    });
    h.platform.Press(kEnter);  // the page's key
    // Home takes the highlight off the last line first. The scan codes of Alt+F1 to Alt+F10 follow
    // one another, so adding 9 gives Alt+F10.
    h.platform.Press(Key::Scan(scan::kHome)).Press(Key::Scan(scan::kAltF1 + 9));
    h.platform.Idle(600);  // the idle choice is the last line
    EXPECT_EQ(h.Menu(), Place::kMainScreen);
}

TEST(ResultsMenu, EscapeGoesToTheMainScreen) {
    Results h;
    h.platform.Press(kEscape);
    EXPECT_EQ(h.Menu(), Place::kMainScreen);
}

// The report printed at the end of the program.
struct PrintedReport : Results {
    PrintedReport() { g.ui.PrinterOn = true; }
    // Runs PrintReport through the script and tells whether it ended in PrintingGivenUp. The
    // exception is caught inside the scripted call, so that giving up still counts as an ordinary
    // return there.
    bool Print() {
        bool gaveUp = false;
        EXPECT_FALSE(test::RunUntilScriptEnds([&] {
            try {
                PrintReport(g.ui, g.records, g.nav.SubjectTitles);
            } catch (const PrintingGivenUp&) {
                gaveUp = true;
            }
        }));
        return gaveUp;
    }
};

TEST(PrintReport, HeadingAndFivePagesTwoOfThemWithoutSubject) {
    PrintedReport h;
    h.platform.Idle(0.2).Then([&] {
        EXPECT_NE(h.platform.Text().find("Veux-tu imprimer le bilan ?"), std::string::npos);
    });
    h.platform.Press(kEnter);
    EXPECT_FALSE(h.Print());
    const auto& lines = h.platform.printer.lines;
    // Stops the test unless there are exactly 11 lines, as the checks below index up to the last
    // of them.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "12-30-2026          09:00:00");
    const std::string title = "Bilan de ** ANNE";  // 16 characters: indent 32 - 2
    // \xBA is the double vertical bar of code page 437, here the sides of the frame around the
    // title.
    EXPECT_EQ(lines[7], std::string(30, ' ') + "\xBA " + title + " \xBA");
    EXPECT_EQ(lines[10], "");
    const auto& copies = h.platform.printer.hardCopies;
    ASSERT_EQ(copies.size(), 5u);
    const std::array<const char*, 5> titles = {"CALCUL", "CALCUL MENTAL", "LA CALCULATRICE", "",
                                               ""};
    for (size_t i = 0; i < 5; ++i) {
        const std::string row2 = copies[i][1];
        // The row of a subject without title is blank; the test for npos comes first because
        // substr would throw on that position.
        EXPECT_EQ(row2.find_first_not_of(' ') == std::string::npos
                      ? ""
                      : row2.substr(row2.find_first_not_of(' '), std::string(titles[i]).size()),
                  titles[i])
            << i;
        EXPECT_EQ(copies[i][19].substr(62, 4), "  0 ") << i;  // the fifth count
    }
    EXPECT_EQ(copies[0][13].substr(22, 4), "  6 ");
    // An average of 0 would be written on row 16, but a run without attempts has no average, so
    // the field stays blank.
    EXPECT_EQ(copies[3][15].substr(22, 4), "    ");  // no bar, no number
    // The heading and all five pages go out as one job, whereas the menu makes a job of each copy.
    EXPECT_EQ(h.platform.printer.jobs, 1);
}

TEST(PrintReport, SecondButtonPrintsNothing) {
    PrintedReport h;
    h.platform.Idle(0.2).Press(kTab).Press(kEnter);
    // Declining is not giving up: PrintReport returns normally, without the exception.
    EXPECT_FALSE(h.Print());
    EXPECT_TRUE(h.platform.printer.lines.empty());
    EXPECT_TRUE(h.platform.printer.hardCopies.empty());
}

TEST(PrintReport, PrinterNotReadyCanBeRetriedOrGivenUp) {
    PrintedReport h;
    h.platform.printer.ready = false;
    h.platform.Idle(0.2).Press(kEnter);  // print the report
    h.platform.Idle(0.2).Press(kEnter);  // print again: still not ready
    // Placed between two answers, so the printer is still off for the second try and ready for the
    // third.
    h.platform.Then([&] { h.platform.printer.ready = true; });
    h.platform.Idle(0.2).Press(kEnter);  // print again: now it prints
    EXPECT_FALSE(h.Print());
    // The same 11 lines as when printing works at once: the failed tries add none.
    EXPECT_EQ(h.platform.printer.lines.size(), 11u);
    EXPECT_EQ(h.platform.printer.hardCopies.size(), 5u);

    PrintedReport again;
    again.platform.printer.ready = false;
    again.platform.Idle(0.2).Press(kEnter);
    again.platform.Idle(0.2).Press(kTab).Press(kEnter);  // give up
    EXPECT_TRUE(again.Print());
    // Giving up also switches the printer off in the program's state.
    EXPECT_FALSE(again.g.ui.PrinterOn);
    EXPECT_TRUE(again.platform.printer.hardCopies.empty());
}

}  // namespace
}  // namespace kamix
