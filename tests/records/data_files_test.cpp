// The text file, the settings file, the roster and the results file.
#include <gtest/gtest.h>

#include <filesystem>

#include "main/program.h"
#include "main/quit.h"
#include "platform/cp437.h"
#include "records/results_file.h"
#include "records/roster.h"
#include "records/settings.h"
#include "records/text_bank.h"
#include "tests/harness.h"
#include "toolkit/endings.h"
#include "toolkit/keys.h"

namespace kamix {
namespace {

using test::Harness;

TEST(TextBank, MissingFileShowsTheErrorScreen) {
    Harness h;
    EXPECT_THROW(StartUp(h.g), FatalEnd);
    const auto lines = h.platform.Screen().Transcript();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Erreur  53 ");
    EXPECT_EQ(lines[1], Cp437("Je ne trouve pas le fichier TXT.DAT dans le répertoire courant."));
    EXPECT_EQ(lines[2], Cp437("Session avortée."));
    EXPECT_EQ(h.Row(1).substr(0, 11), "Erreur  53 ");
    EXPECT_EQ(h.platform.Attr(1, 1), 0x07);
}

TEST(TextBank, TakesLinesWholeAndIgnoresLinesPast120) {
    std::string file = "a, \"b\" ,c\r\n\r\n";
    for (int n = 3; n <= 125; ++n) file += "L" + std::to_string(n) + "\r\n";
    const TextBank bank = ReadTextBank(file);
    EXPECT_EQ(bank[TextLine::kHelpLine1], "a, \"b\" ,c");
    EXPECT_EQ(bank[TextLine::kHelpLine2], "");
    EXPECT_EQ(bank.Line(120), "L120");
    EXPECT_EQ(bank.Line(0), "");
    EXPECT_EQ(ReadTextBank("")[TextLine::kHelpLine1], "");
    test::ScratchDir dir;
    dir.Write("txt.dat", file);  // the name matches without regard to case
    const auto loaded = LoadTextBank(FileStore(dir.Path()));
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded->Line(120), "L120");
}

struct SettingsCase {
    const char* file;  // nullptr: no file
    int16_t colour, delay2, music, mouse;
    bool rewritten;
};

// TXT.DAT and PRENOM.DAT as a current editor saves them, in UTF-8 with a
// byte-order mark: the chooser speaks French and lists the names as typed.
TEST(TextBank, AFileSavedInUtf8ReadsAsWritten) {
    test::Program p;
    std::string text = Utf8FromCp437(test::TestTextFile());
    text.replace(text.find("t93\r\n"), 5, "As-tu déjà travaillé avec moi ?\r\n");
    p.dir.Write("TXT.DAT", "\xEF\xBB\xBF" + text);
    p.dir.Write("PRENOM.DAT", "Loïc\r\nZoë\r\n");
    p.platform.Idle(0.5);
    p.Check([&] { EXPECT_TRUE(p.Shows("As-tu déjà travaillé avec moi ?")); });
    p.Run();
    EXPECT_EQ(p.g.records.Roster[1], Cp437("Loïc"));
    EXPECT_EQ(p.g.records.Roster[2], Cp437("Zoë"));
}

// The files as shipped, code page 437, are never taken for UTF-8.
TEST(TextBank, TheShippedFilesReadAsTheyStand) {
    test::ScratchDir dir;
    test::ShipCourse(dir);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        const std::string bytes = dir.Read(entry.path().filename().string());
        EXPECT_EQ(Cp437FromDataFile(bytes), bytes) << entry.path().filename();
    }
}

TEST(Settings, ValuesAndDefaults) {
    const SettingsCase cases[] = {
        {"couleur\r\n240\r\n5\r\nmusique\r\nsouris\r\n", -1, 5, -1, -1, false},
        {"MONO,10,0,silence,non", 0, 1, 0, 0, false},
        {",abc,-4,M,S", 0, 1, -1, -1, false},
        {"\"C, quoted\", 1 , 2.6 ,\"m\",s", -1, 3, -1, -1, false},
        {"C\r\n99999\r\n99999\r\nM\r\nS\r\n", -1, 32767, -1, -1, false},
        {"C\r\n240\r\n99999999999999999999\r\nM\r\nS\r\n", -1, 32767, -1, -1, false},
        {"C,240,-99999999999999999999,M,S", -1, 1, -1, -1, false},
        // An empty or blank first line is an empty first value: monochrome.
        {"\r\n240\r\n3\r\nMUSIQUE\r\nSOURIS\r\n", 0, 3, -1, -1, false},
        {"   \r\n240\r\n7\r\nMUSIQUE\r\nNON\r\n", 0, 7, -1, 0, false},
        {"MONO\r\n240\r\n9\r\nNON\r\n", -1, 3, -1, -1, true},  // four values
        {nullptr, -1, 3, -1, -1, true},
    };
    for (const auto& c : cases) {
        test::ScratchDir dir;
        if (c.file) dir.Write("INI.DAT", c.file);
        const Settings s = LoadSettings(FileStore(dir.Path()));
        const char* what = c.file ? c.file : "(no file)";
        EXPECT_EQ(s.ColourMode, c.colour) << what;
        EXPECT_EQ(s.IdleDelay2, c.delay2) << what;
        EXPECT_EQ(s.MusicOn, c.music) << what;
        EXPECT_EQ(s.MouseOn, c.mouse) << what;
        EXPECT_EQ(ReadSettings(c.file ? c.file : "").ok(), !c.rewritten) << what;
        if (c.rewritten) {
            EXPECT_EQ(dir.Read("INI.DAT"), "COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nSOURIS\r\n") << what;
        } else {
            EXPECT_EQ(dir.Read("INI.DAT"), c.file) << what;
        }
    }
}

// The program takes the settings in: the first idle period is always 120
// seconds, and the saved music switch follows the music switch.
TEST(Settings, StartUpTakesThemIn) {
    Harness h;
    h.dir.Write("TXT.DAT", test::TestTextFile());
    h.dir.Write("INI.DAT", "MONO,10,7,musique,non");
    StartUp(h.g);
    EXPECT_EQ(h.g.ui.ColourMode, kFalse);
    EXPECT_EQ(h.g.ui.IdleDelay1, 120);
    EXPECT_EQ(h.g.ui.IdleDelay2, 7);
    EXPECT_EQ(h.g.ui.MusicOn, kTrue);
    EXPECT_EQ(h.g.ui.MusicSaved, kTrue);
    EXPECT_EQ(h.g.ui.MouseOn, kFalse);
}

TEST(Settings, DefaultsHoldWhenTheFileCannotBeWritten) {
    test::ScratchDir dir;
    std::filesystem::create_directory(dir.Path() / "INI.DAT");  // neither read nor replaced
    const Settings s = LoadSettings(FileStore(dir.Path()));
    EXPECT_EQ(s.IdleDelay2, 3);
    EXPECT_EQ(s.MouseOn, kTrue);
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "INI.DAT"));
    // The temporary file of the failed write is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// A teacher's file of three names: the three names, then free places; the
// save writes them back with the new name on top. Only where there is no
// file at all does the class start with the sample names.
TEST(Roster, AShortFileKeepsItsNames) {
    test::ScratchDir dir;
    const FileStore files(dir.Path());
    EXPECT_EQ(LoadRoster(files), DefaultRoster());
    dir.Write("PRENOM.DAT", "ANNE\r\nBOB\r\nCLEO");
    Roster roster = LoadRoster(files);
    EXPECT_EQ(roster, (Roster{"", "ANNE", "BOB", "CLEO", "", "", "", "", "", ""}));
    std::vector<std::string> additions = {"ZOE"};
    ASSERT_EQ(SaveRoster(files, roster, additions), 0);
    EXPECT_EQ(dir.Read("PRENOM.DAT"), "ZOE\r\nANNE\r\nBOB\r\nCLEO\r\n\r\n\r\n\r\n\r\n");
    EXPECT_FALSE(dir.Exists("PRENOM.BAK"));  // nothing of it was lost
    dir.Write("PRENOM.DAT", "");
    EXPECT_EQ(LoadRoster(files), Roster{});  // an empty file is an empty roster
}

// A file whose names the save would replace unread is kept as PRENOM.BAK.
TEST(Roster, AFileWithNamesNotReadIsKeptAside) {
    const std::string tenNames = "A1\r\nA2\r\nA3\r\nA4\r\nA5\r\nA6\r\nA7\r\nA8\r\nA9\r\nA10\r\n";
    const std::string tooLarge(kSmallFileLimit + 1, 'x');
    for (const std::string& file : {tenNames, tooLarge}) {
        test::ScratchDir dir;
        const FileStore files(dir.Path());
        dir.Write("PRENOM.DAT", file);
        Roster roster = LoadRoster(files);
        std::vector<std::string> additions = {"ZOE"};
        ASSERT_EQ(SaveRoster(files, roster, additions), 0);
        EXPECT_EQ(dir.Read("PRENOM.BAK"), file);
        EXPECT_EQ(roster[1], "ZOE");
    }
    test::ScratchDir dir;  // eight names and empty lines after them lose nothing
    const FileStore files(dir.Path());
    dir.Write("PRENOM.DAT", "A1\r\nA2\r\nA3\r\nA4\r\nA5\r\nA6\r\nA7\r\nA8\r\n\r\n\r\n");
    Roster roster = LoadRoster(files);
    std::vector<std::string> additions = {"ZOE"};
    ASSERT_EQ(SaveRoster(files, roster, additions), 0);
    EXPECT_FALSE(dir.Exists("PRENOM.BAK"));
}

TEST(Roster, HandWrittenNamesAreTakenAsTheyStand) {
    test::ScratchDir dir;
    const FileStore files(dir.Path());
    Roster roster;
    dir.Write("PRENOM.DAT", "anne\r\n\r\nC\r\nD\r\nE\r\nF\r\nG\r\nH\r\n");
    roster = LoadRoster(files);
    EXPECT_EQ(roster[1], "anne");  // taken as it stands
    EXPECT_EQ(roster[2], "");
    std::vector<std::string> additions = {"ZOE"};
    ASSERT_EQ(SaveRoster(files, roster, additions), 0);
    EXPECT_EQ(dir.Read("PRENOM.DAT"), "ZOE\r\nanne\r\n\r\nC\r\nD\r\nE\r\nF\r\nG\r\n");
    EXPECT_EQ(roster[1], "ZOE");  // what was written
    EXPECT_TRUE(additions.empty());
}

// A results file whose column c holds the value 10 * c + r in every row r
// (row 0 marks the column in use).
std::string FiveRunsFile() {
    std::string text;
    for (int c = 1; c <= 5; ++c) {
        for (int r = 0; r <= 50; ++r) {
            text += r == 0 ? " 1 \r\n" : " " + std::to_string(10 * c + r) + " \r\n";
            text += " " + std::to_string(c) + " \r\n";
        }
    }
    return text;
}

TEST(Results, ANewPupilGetsColumnOneAndA510LineFile) {
    Harness h;
    h.g.records.PupilName = "LUCIE";
    h.g.records.Results.PassCount[3] = 4;
    LoadResults(h.g.ui.platform.Files(), h.g.records.PupilName, h.g.records.Results);
    EXPECT_EQ(h.g.records.Results.RunColumn, 1);
    EXPECT_EQ(h.g.records.Results.PassCount[3], 0);
    SaveResultsAndRoster(h.g.ui, h.g.records);  // nothing finished: nothing written
    EXPECT_FALSE(h.dir.Exists("LUCIE.BIL"));
    EXPECT_FALSE(h.dir.Exists("PRENOM.DAT"));
    h.g.records.Results.ResultsDirty = true;
    h.g.records.Results.Scores[2][1] = 10;
    h.g.records.Results.Attempts[2][1] = 1;
    SaveResultsAndRoster(h.g.ui, h.g.records);
    const auto lines = SplitLines(h.dir.Read("LUCIE.BIL"));
    ASSERT_EQ(lines.size(), 510u);
    EXPECT_EQ(lines[0], " 1 ");   // column 1 in use
    EXPECT_EQ(lines[4], " 10 ");  // score of row 2
    EXPECT_EQ(lines[5], " 1 ");
    EXPECT_EQ(lines[102], " 0 ");  // column 2 free
    EXPECT_TRUE(h.dir.Exists("PRENOM.DAT"));
}

TEST(Results, TheSixthRunDropsTheOldest) {
    Harness h;
    h.g.records.PupilName = "LUCIE";
    h.dir.Write("lucie.BIL", FiveRunsFile());
    LoadResults(h.g.ui.platform.Files(), h.g.records.PupilName, h.g.records.Results);
    EXPECT_EQ(h.g.records.Results.RunColumn, 5);
    EXPECT_EQ(h.g.records.Results.Scores[7][1], 27);  // what was column 2
    EXPECT_EQ(h.g.records.Results.Attempts[7][4], 5);
    EXPECT_EQ(h.g.records.Results.Scores[7][5], 0);
    EXPECT_EQ(h.g.records.Results.Scores[0][5], 1);
    h.g.records.Results.ResultsDirty = true;
    SaveResultsAndRoster(h.g.ui, h.g.records);
    EXPECT_FALSE(h.dir.Exists("LUCIE.bil"));  // the one file, whatever its case
    EXPECT_EQ(SplitLines(h.dir.Read("lucie.BIL"))[2 * 7], " 27 ");
}

TEST(Results, DamagedFilesStartEmptyAndAreKeptAsBak) {
    struct Case {
        const char* what;
        std::string file;
    };
    std::string outOfRange = FiveRunsFile();
    outOfRange.replace(outOfRange.find(" 11 "), 4, " 40000 ");
    std::string notANumber = FiveRunsFile();
    notANumber.replace(notANumber.find(" 12 "), 4, " 1x2 ");
    const Case cases[] = {
        {"short", FiveRunsFile().substr(0, 300)},
        {"out of 16 bits", outOfRange},
        {"not a number", notANumber},
    };
    for (const auto& c : cases) {
        Harness h;
        h.g.records.PupilName = "ZOE";
        h.dir.Write("ZOE.BIL", c.file);
        LoadResults(h.g.ui.platform.Files(), h.g.records.PupilName, h.g.records.Results);
        EXPECT_EQ(h.g.records.Results.RunColumn, 1) << c.what;
        EXPECT_EQ(h.g.records.Results.Scores[1][2], 0) << c.what;
        h.g.records.Results.ResultsDirty = true;
        SaveResultsAndRoster(h.g.ui, h.g.records);
        EXPECT_EQ(h.dir.Read("ZOE.BAK"), c.file) << c.what;
        EXPECT_EQ(SplitLines(h.dir.Read("ZOE.BIL")).size(), 510u) << c.what;
    }
}

TEST(Results, AFailedSaveEndsTheProgramWithItsMessage) {
    Harness h;
    h.g.records.TextBank[TextLine::kCannotSaveResults] = "Je n'arrive pas";
    h.g.records.TextBank[TextLine::kAskForHelp] = "Fin";
    h.g.records.PupilName = "ZOE";
    h.g.records.Results.ResultsDirty = true;
    // A folder where the results file must go: it cannot be written, and the
    // user's own state folder cannot be made either (a file is in its way).
    std::filesystem::create_directories(h.dir.Path() / "ZOE.BIL" / "x");
    std::filesystem::create_directories(h.dir.Path() / "ZOE.BAK" / "x");
    test::ScratchDir state;
    state.Write("kamix", "");
    const char* before = std::getenv("XDG_STATE_HOME");
    const std::string was = before != nullptr ? before : "";
    ::setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
    EXPECT_THROW(SaveResultsAndRoster(h.g.ui, h.g.records), FatalEnd);
    ::setenv("XDG_STATE_HOME", was.c_str(), 1);
    EXPECT_EQ(h.platform.Screen().Transcript(),
              (std::vector<std::string>{"Je n'arrive pas", "Fin"}));
}

TEST(Results, FileBaseStaysInTheDirectory) {
    EXPECT_EQ(SafeFileBase("MARIE-CHRISTINE"), "MARIE-CH");
    EXPECT_EQ(SafeFileBase("../etc/passwd"), "_._etc_p");
    EXPECT_EQ(SafeFileBase("a\\b:c\x01"), "a_b_c_");
    EXPECT_EQ(SafeFileBase(".hidden"), "_hidden");
    EXPECT_EQ(SafeFileBase("anne"), "anne");
}

}  // namespace
}  // namespace kamix
