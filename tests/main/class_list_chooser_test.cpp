// The chooser with a class list: the whole class, in French order, in a
// list that scrolls.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "tests/harness.h"

namespace kamix {
namespace {

// A class of thirty, in no order in the file.
const char* const kThirty[] = {"Zoé",   "Yanis", "Xavier", "Wassim",  "Victor", "Ulysse",
                               "Tom",   "Sacha", "Rose",   "Quentin", "Paul",   "Océane",
                               "Nina",  "Mila",  "Lucas",  "Kenza",   "Jules",  "Inès",
                               "Hugo",  "Gabin", "Fatou",  "Élodie",  "Emma",   "Diane",
                               "Chloé", "Bilal", "Arthur", "Adam",    "Louise", "Manon"};

std::string ThirtyNamesFile() {
    std::string text = "# Classe de CE1 B\r\n";
    for (const char* name : kThirty) text += std::string(name) + "\r\n";
    return text;
}

constexpr Key kEnter = Key::Char(key::kEnter), kTab = Key::Char(key::kTab),
              kEscape = Key::Char(key::kEscape);
constexpr Key kDown = Key::Scan(scan::kDown), kPageDown = Key::Scan(scan::kPageDown),
              kEnd = Key::Scan(scan::kEnd);

std::string Cells(const test::Program& p, int row, int col, int len) {
    std::string text;
    for (int c = col; c < col + len; ++c) AppendUtf8(text, Cp437Glyph(p.platform.Char(row, c)));
    return text;
}

// The list's box: lines from row 8, at column 31 onwards.
constexpr int kFirstRow = 8, kShownRows = 14;

TEST(ClassListChooser, TheWholeClassScrollsInFrenchOrderAndALetterJumps) {
    test::Program p;
    p.dir.Write("CLASSE.TXT", ThirtyNamesFile());
    p.platform.Press(kTab).Press(kEnter);  // first question: yes, I have worked already
    p.Check([&] {
        EXPECT_EQ(Cells(p, kFirstRow, 33, 6), "Adam  ");
        EXPECT_EQ(Cells(p, kFirstRow + 1, 33, 6), "Arthur");
        EXPECT_EQ(Cells(p, kFirstRow + 5, 33, 6), "Élodie");  // between Diane and Emma
        EXPECT_EQ(Cells(p, kFirstRow + 6, 33, 6), "Emma  ");
        EXPECT_EQ(Cells(p, kFirstRow + kShownRows - 1, 33, 6), "Louise");
        EXPECT_TRUE(p.Shows("↓"));
        EXPECT_FALSE(p.Shows("↑"));
        EXPECT_FALSE(p.Shows("Lucas"));  // below the box
    });
    p.platform.Press(kPageDown).Press(kPageDown).Press(kDown);
    p.Check([&] {
        EXPECT_EQ(Cells(p, kFirstRow + kShownRows - 1, 33, 6), "Zoé   ");  // the last line
        EXPECT_TRUE(p.Shows("↑"));
        EXPECT_FALSE(p.Shows("↓"));
    });
    p.platform.Type("e").Type("e");  // E: Élodie, then Emma
    p.Check([&] { EXPECT_TRUE(p.Shows("Emma")); });
    p.platform.Press(kEnter);
    p.Check([&] { EXPECT_TRUE(p.Shows("MENU")); });
    p.Run();
    EXPECT_EQ(p.g.records.PupilName, "Emma");  // as written
    EXPECT_EQ(p.g.records.PupilFile, "EMMA");  // in capitals
    EXPECT_EQ(p.g.records.Roster[1], "Emma");  // the roster keeps the most recent
    EXPECT_EQ(p.g.records.Roster[2], "ORLANDIE");
}

TEST(ClassListChooser, AnAccentedNameIsTakenAsWrittenAndEscapeGoesBack) {
    test::Program p;
    p.dir.Write("CLASSE.TXT", ThirtyNamesFile());
    p.platform.Press(kTab).Press(kEnter).Press(kEscape);
    p.Check([&] { EXPECT_TRUE(p.Shows("t92")); });  // the first question again
    p.platform.Press(kTab).Press(kEnter).Press(kEnd).Type(Cp437("é")).Press(kEnter);
    p.Run();
    EXPECT_EQ(p.g.records.PupilName, Cp437("Élodie"));
}

TEST(ClassListChooser, UnattendedTheFirstNameIsChosen) {
    test::Program p;
    p.dir.Write("CLASSE.TXT", ThirtyNamesFile());
    p.platform.Idle(140);
    p.Check([&] { EXPECT_TRUE(p.Shows("MENU")); });
    p.Run();
    EXPECT_EQ(p.g.records.PupilName, "Adam");
}

}  // namespace
}  // namespace kamix
