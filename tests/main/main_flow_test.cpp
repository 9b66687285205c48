// Scenarios of the whole program on the headless backend: the pupil chooser,
// the menus, the quit confirmation and the idle path.
#include <gtest/gtest.h>

#include "main/program.h"
#include "platform/cp437.h"
#include "tests/harness.h"

namespace kamix {
namespace {

constexpr Key kEnter = Key::Char(key::kEnter), kEscape = Key::Char(key::kEscape),
              kTab = Key::Char(key::kTab);
constexpr Key kDown = Key::Scan(scan::kDown), kLeft = Key::Scan(scan::kLeft);

using test::Program;

// Columns inside the lines of the main, subject and exercise menus (past the
// hot keys); the main menu's lines are on rows 9 (line 1) to 17 (line 9).
constexpr int kMainMenuColumn = 8, kSubjectMenuColumn = 27, kExerciseMenuColumn = 53;

TEST(Chooser, ANewNameGoesToTheTopOfTheRosterInCapitals) {
    Program p;
    p.StartAs(Cp437("élodie"));
    p.Check([&] {
        EXPECT_TRUE(p.Shows("MENU"));
        EXPECT_TRUE(p.Shows("CALCUL MENTAL"));
        EXPECT_EQ(p.Highlighted(kMainMenuColumn), 9);
    });
    p.Run();
    EXPECT_EQ(p.g.records.PupilName, "ELODIE");
    EXPECT_EQ(p.g.records.PupilFile, "ELODIE");
    EXPECT_EQ(p.g.records.Roster[1], "ELODIE");
    EXPECT_EQ(p.g.records.Roster[2], "ORLANDIE");  // the default roster moved down
    EXPECT_EQ(p.g.records.Results.RunColumn, 1);
}

// A touch screen's keypad shows the letters for the name and nothing is
// asked at the menus: the name field says so, and only while it is open.
TEST(Chooser, TheNameIsAskedInLettersAndTheMenuAsksNothing) {
    Program p;
    p.platform.Press(kEnter);  // first question: a new name
    p.Check([&] {
        EXPECT_EQ(p.platform.Screen().CaretRow(), 14);  // in the name field
        EXPECT_EQ(p.platform.Asked(), TextAsked::kLetters);
    });
    p.platform.Type("zoe").Press(kEnter);
    p.Check([&] {
        EXPECT_TRUE(p.Shows("MENU"));
        EXPECT_EQ(p.platform.Asked(), TextAsked::kNothing);
    });
    p.Run();
    EXPECT_EQ(p.g.records.PupilName, "ZOE");
    EXPECT_EQ(p.platform.textAsked,
              (std::vector<TextAsked>{TextAsked::kLetters, TextAsked::kNothing}));
}

TEST(Chooser, PickingFromTheDefaultRoster) {
    Program p;
    p.platform.Press(kTab).Press(kEnter);  // first question: the list
    p.Check([&] {
        for (const char* name : {"ORLANDIE", "GALVERIN", "MARVELIN", "AURELIANNE"}) {
            EXPECT_TRUE(p.Shows(name)) << name;
        }
        EXPECT_TRUE(p.Shows("t96"));
    });
    p.platform.Press(kEnter);  // second question: yes, my name is there
    p.platform.Press(kDown).Press(kEnter);
    p.Run();
    EXPECT_EQ(p.g.records.PupilName, "GALVERIN");
    EXPECT_EQ(p.g.records.Roster[1], "ORLANDIE");
}

TEST(Chooser, AThreeNameRosterListsItsNames) {
    Program p;
    p.dir.Write("PRENOM.DAT", "NOAH\r\nLINA\r\nYANIS\r\n");
    p.platform.Press(kTab).Press(kEnter);  // first question: the list
    p.Check([&] {
        for (const char* name : {"NOAH", "LINA", "YANIS"}) EXPECT_TRUE(p.Shows(name)) << name;
        EXPECT_FALSE(p.Shows("ORLANDIE"));
    });
    p.platform.Press(kEnter).Press(kDown).Press(kEnter);  // yes; LINA
    p.Run();
    EXPECT_EQ(p.g.records.PupilName, "LINA");
}

TEST(Chooser, ANinthNameDropsTheEighth) {
    Program p;
    p.dir.Write("PRENOM.DAT", "A1\r\nA2\r\nA3\r\nA4\r\nA5\r\nA6\r\nA7\r\nA8\r\n");
    p.StartAs("zed");
    p.Run();
    EXPECT_EQ(p.g.records.Roster[1], "ZED");
    EXPECT_EQ(p.g.records.Roster[8], "A7");
    Program again;
    again.dir.Write("PRENOM.DAT", "A1\r\nA2\r\nA3\r\nA4\r\nA5\r\nA6\r\nA7\r\nA8\r\n");
    again.StartAs("a5");  // already there: the roster stays as it is
    again.Run();
    EXPECT_EQ(again.g.records.Roster[1], "A1");
    EXPECT_EQ(again.g.records.Roster[5], "A5");
}

TEST(Chooser, InvalidNamesAreRefusedWithABeepAndADialog) {
    for (const char* typed : {"anne marie", "d'arc"}) {
        Program p;
        p.StartAs(typed);
        p.platform.Idle(0.5);
        p.Check([&] { EXPECT_TRUE(p.Shows("t102")) << typed; });
        p.platform.Press(kEnter);  // OK; the entry field opens again
        p.platform.Type("anne").Press(kEnter);
        p.Run();
        EXPECT_EQ(p.g.records.PupilName, "ANNE") << typed;
        EXPECT_EQ(p.platform.speaker.Count(RecordingSpeaker::Sound::kBeep), 1) << typed;
    }
}

TEST(Chooser, EscapeInTheNameEntryAsksTheFirstQuestionAgain) {
    Program p;
    p.platform.Press(kEnter).Type("ab").Press(kEscape).Idle(0.5);
    p.Check([&] {
        EXPECT_TRUE(p.Shows("t92"));
        // The name panel is gone, its frame and its label too: the page
        // pattern where they were.
        EXPECT_FALSE(p.Shows("t100"));
        EXPECT_FALSE(p.Shows("t101"));
        for (const auto& [row, col] : {std::pair{9, 7}, {14, 17}, {16, 74}}) {
            EXPECT_EQ(p.platform.Char(row, col), 176) << row << "," << col;
        }
    });
    p.StartAs("LEA");
    p.Run();
    EXPECT_EQ(p.g.records.PupilName, "LEA");
}

TEST(Chooser, AnEmptyRosterLeadsToTheNameEntry) {
    Program p;
    p.dir.Write("PRENOM.DAT", "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    p.platform.Press(kTab).Press(kEnter).Press(kEnter).Press(kEnter);  // list, yes, its line
    p.platform.Press(kEnter);                                          // the new-name notice
    p.platform.Type("NINA").Press(kEnter);
    p.Run();
    EXPECT_EQ(p.g.records.PupilName, "NINA");
}

// A name of 100 characters written into the file by hand: the list shows
// its first 70, inside the screen, and the pupil picked is the whole name.
TEST(Chooser, ALongHandWrittenNameIsCutOnTheListOnly) {
    const std::string name(100, 'A');
    Program p;
    p.dir.Write("PRENOM.DAT", name + "\r\nBOB\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    p.platform.Press(kTab).Press(kEnter);  // first question: the list
    p.Check([&] {
        EXPECT_TRUE(p.Shows(std::string(70, 'A')));
        EXPECT_FALSE(p.Shows(std::string(71, 'A')));
        for (int row = 1; row <= 5; ++row) {
            EXPECT_EQ(p.platform.Row(row).find("AAA"), std::string::npos) << row;
        }
    });
    p.platform.Press(kEnter);  // yes, my name is there
    p.platform.Press(kEnter);  // the first line
    p.Run();
    EXPECT_EQ(p.g.records.PupilName, name);
    EXPECT_EQ(p.g.records.Roster[1], name);
}

TEST(Chooser, UnattendedTheFirstRosterNameIsChosen) {
    Program p;
    p.platform.Idle(140);
    p.Check([&] { EXPECT_TRUE(p.Shows("MENU")); });
    p.Run();
    EXPECT_EQ(p.g.records.PupilName, "ORLANDIE");
}

TEST(Menus, HotKeysOpenTheSubjectsAndLeftGoesBack) {
    Program p;
    p.StartAs("LEA");
    p.platform.Type("M").Press(kEnter);
    p.Check([&] {
        EXPECT_TRUE(p.Shows("Additions sans retenues"));
        EXPECT_EQ(p.g.nav.Return.place, Place::kSubjectMenu);
        EXPECT_EQ(p.g.nav.Return.subject, 2);
    });
    p.platform.Press(kLeft);
    p.Check([&] {
        EXPECT_FALSE(p.Shows("Additions sans retenues"));
        EXPECT_EQ(p.Highlighted(kMainMenuColumn), 11);  // the main menu on line 3
    });
    p.platform.Type("l").Press(kEnter);
    p.Check([&] { EXPECT_TRUE(p.Shows("Libre usage")); });
    p.Run();
}

TEST(Menus, EscapeAndStayingReturnsToTheSameMenuAndLine) {
    Program p;
    p.StartAs("LEA");
    p.platform.Type("C").Press(kEnter).Press(kDown).Press(kDown).Press(kEscape);
    p.Check([&] { EXPECT_TRUE(p.Shows("Tu veux partir ?")); });
    p.platform.Press(kTab).Press(kEnter).Idle(0.2);  // no, I stay
    p.Check([&] {
        EXPECT_TRUE(p.Shows("Soustractions"));
        EXPECT_EQ(p.Highlighted(kSubjectMenuColumn), 10);  // line 3 of the subject menu
    });
    p.platform.Press(kEnter).Idle(0.2);  // chapter C: its exercise menu
    p.Check([&] {
        EXPECT_TRUE(p.Shows("EXERCICES"));
        EXPECT_TRUE(p.Shows("C. Additions"));
        EXPECT_EQ(p.Highlighted(kExerciseMenuColumn), 9);  // the first exercise
        EXPECT_EQ(p.g.nav.Exercise.Chapter, 3);
        EXPECT_EQ(p.g.nav.Exercise.ChapterTitle, "C. Additions");
        EXPECT_EQ(p.g.nav.Exercise.SubjectTitle, "CALCUL");
    });
    p.platform.Type("4").Press(kEscape).Press(kTab).Press(kEnter);
    p.Check([&] {
        EXPECT_EQ(p.Highlighted(kExerciseMenuColumn), 12);
    });  // exercise 4 still highlighted
    p.platform.Press(kLeft);
    p.Check([&] {
        EXPECT_FALSE(p.Shows("EXERCICES"));
        EXPECT_EQ(p.Highlighted(kSubjectMenuColumn), 10);
    });
    p.Run();
}

TEST(Menus, DecliningTheQuitLineGivesAFreshMainScreen) {
    Program p;
    p.StartAs("LEA");
    p.platform.Type("C").Press(kEnter).Press(kLeft);  // leaves the main menu on line 1...
    p.platform.Press(kDown).Press(kDown).Press(kDown).Press(kDown);  // ...then moves to line 9
    p.platform.Press(kEnter).Press(kTab).Press(kEnter);
    p.Check([&] {
        EXPECT_EQ(p.Highlighted(kMainMenuColumn), 9);
        EXPECT_EQ(p.g.nav.Return.place, Place::kMainScreen);
    });
    p.Run();
}

TEST(Menus, QuittingWithNothingDoneWritesNoFile) {
    Program p;
    p.StartAs("LEA");
    p.platform.Type("Q").Press(kEnter).Press(kEnter);
    EXPECT_TRUE(p.Run());
    const auto lines = p.platform.Screen().Transcript();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "Au revoir !");
    EXPECT_FALSE(p.dir.Exists("PRENOM.DAT"));
    EXPECT_FALSE(p.dir.Exists("LEA.BIL"));
}

// Whatever TXT.DAT holds, the quit confirmation has its two buttons: the
// file's words, or the program's own where the file has none.
TEST(Quit, ATextFileWithoutTheButtonsStillLetsThePupilQuitOrStay) {
    std::string sixty;
    for (int n = 1; n <= 60; ++n) sixty += "t" + std::to_string(n) + "\r\n";
    std::string noYes = sixty + "\r\nReste\r\n";  // line 61 empty, line 62 there
    struct Case {
        const char* what;
        std::string file;
        const char* stay;
    };
    const Case cases[] = {
        {"empty", "", "Non"}, {"60 lines", sixty, "Non"}, {"no line 61", noYes, "Reste"}};
    for (const auto& c : cases) {
        Program p;
        p.dir.Write("TXT.DAT", c.file);
        p.StartAs("LEA");
        p.platform.Press(kEscape);
        p.Check([&] {
            EXPECT_TRUE(p.Shows("Oui")) << c.what;
            EXPECT_TRUE(p.Shows(c.stay)) << c.what;
        });
        p.platform.Press(kTab).Press(kEnter);  // stay: back in the main menu
        p.platform.Press(kEscape).Press(kEnter);
        EXPECT_TRUE(p.Run()) << c.what;
    }
}

TEST(Quit, WithThePrinterOnTheReportIsOffered) {
    Program p;
    p.StartAs("LEA");
    p.Check([&] { p.g.ui.PrinterOn = true; });
    p.platform.Type("Q").Press(kEnter).Press(kEnter);
    p.Check([&] { EXPECT_TRUE(p.Shows("Veux-tu imprimer le bilan ?")); });
    p.platform.Press(kTab).Press(kEnter);  // no
    EXPECT_TRUE(p.Run());
    EXPECT_TRUE(p.platform.printer.lines.empty());
    EXPECT_EQ(p.platform.Screen().Transcript().back(), "Au revoir !");
}

TEST(Quit, GivingUpOnThePrinterDuringTheReportGoesBackToTheMainScreen) {
    Program p;
    p.StartAs("LEA");
    p.Check([&] {
        p.g.ui.PrinterOn = true;
        p.platform.printer.ready = false;
    });
    p.platform.Type("Q").Press(kEnter).Press(kEnter).Press(kEnter);  // quit, yes, print
    p.Check([&] { EXPECT_TRUE(p.Shows("t81")); });                   // the printer-error dialog
    p.platform.Press(kTab).Press(kEnter);                            // switch the log off
    p.Check([&] {
        EXPECT_FALSE(p.g.ui.PrinterOn);
        EXPECT_TRUE(p.Shows("MENU"));
    });
    EXPECT_FALSE(p.Run());
}

TEST(Menus, UnattendedTheMainMenuOpensTheOptions) {
    Program p;
    p.StartAs("LEA");
    p.platform.Idle(119).Then([&] { EXPECT_FALSE(p.Shows("Au hasard")); });
    p.platform.Idle(2.5).Then([&] {
        EXPECT_TRUE(p.Shows("Au hasard"));  // the options menu
        EXPECT_EQ(p.g.ui.MusicOn, 0);       // silenced while nobody is there
    });
    p.Run();
}

TEST(Program, TheMouseIsCalledOnlyWhenTheSettingAsksForIt) {
    struct Case {
        const char* setting;
        bool present;
        std::vector<std::string> firstCalls;
        int16_t mouseOn;
    };
    const Case cases[] = {
        {"NON", true, {}, 0},
        {"SOURIS", false, {"reset"}, 0},
        {"SOURIS", true, {"reset", "pointer", "move"}, kTrue},
    };
    for (const auto& c : cases) {
        Program p;
        p.dir.Write("INI.DAT",
                    std::string("COULEUR\r\n240\r\n3\r\nMUSIQUE\r\n") + c.setting + "\r\n");
        p.platform.mouse.present = c.present;
        p.StartAs("LEA");
        p.platform.Type("Q").Press(kEnter).Press(kEnter);
        EXPECT_TRUE(p.Run()) << c.setting;
        EXPECT_EQ(p.g.ui.MouseOn, c.mouseOn) << c.setting;
        const auto& calls = p.platform.mouse.calls;
        if (c.mouseOn == 0) {
            EXPECT_EQ(calls, c.firstCalls) << c.setting;  // and nothing after
        } else {
            ASSERT_GE(calls.size(), 3u);
            EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3), c.firstCalls);
        }
    }
}

TEST(Program, StopsWithTheErrorLinesWhenTheTextFileIsMissing) {
    test::ScratchDir dir;
    HeadlessPlatform platform(dir.Path());
    ProgramState g(platform);
    EXPECT_EQ(RunProgram(g), kFatalEndStatus);
    const auto lines = platform.Screen().Transcript();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Erreur  53 ");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "");  // the farewell is empty without a text file
}

}  // namespace
}  // namespace kamix
