// The class list CLASSE.TXT and the French order of names.
#include "records/class_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/cp437.h"

namespace kamix {
namespace {

// The source is in UTF-8 while the lists under test hold code page 437, so expected names are
// converted before any comparison.
std::vector<std::string> Cp437Names(std::initializer_list<const char*> utf8) {
    std::vector<std::string> names;
    for (const char* n : utf8) names.push_back(Cp437(n));
    return names;
}

// Base letters decide first: "Noël" comes before "Noémie" because l precedes m, though é precedes
// ë in "Zoé", "Zoë". Accents, then case, settle names with equal letters.
TEST(FrenchOrder, AccentsAndCaseAsAFrenchReaderExpects) {
    // In bytes, "Émile" and "Élodie" would come after "Zoé", and "Chloé"
    // before "Cédric".
    const std::vector<std::string> expected = Cp437Names(
        {"anne",   "Anne",   "ANNE", "Anne-Lise", "Annelise",  "Cédric", "Chloé", "Eliane",
         "Élodie", "Émile",  "Emma", "Jean",      "Jean-Marc", "Jeanne", "Noe",   "Noé",
         "Noël",   "Noémie", "Zoe",  "Zoé",       "Zoë",       "Zoël"});
    std::vector<std::string> names = expected;
    // The fixed seed repeats the same shuffles on each run. Shuffling also shows that "anne",
    // "Anne" and "ANNE" get a set order, not the one they arrived in.
    std::mt19937 shuffle(7);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(names.begin(), names.end(), shuffle);
        SortFrench(names);
        EXPECT_EQ(names, expected);
    }
}

TEST(ClassList, ReadInEitherCodeAsTheTeacherWroteIt) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string className;
        std::vector<std::string> names;
    };
    // The first case yields three names: spaces are trimmed, the blank and # lines skipped, and
    // the second "Anne" dropped. In the last, a name with a control character is left out whole,
    // not cleaned.
    const Case cases[] = {
        {"UTF-8 with its mark and the class's line",
         "\xEF\xBB\xBF# Classe de CE1 B\r\n  Zoé \r\nAnne\r\n\r\n# absente\r\nAnne\r\nÉmile\n",
         "CE1 B", Cp437Names({"Anne", "Émile", "Zoé"})},
        {"code page 437, no class line", "Zo\x82\r\nL\x82na\r\n", "", Cp437Names({"Léna", "Zoé"})},
        {"a class line that is not first is a comment", "Anne\r\n# Classe de CE2\r\n", "",
         Cp437Names({"Anne"})},
        {"control characters", "An\x1B[2Jne\r\nMax\r\n", "", Cp437Names({"Max"})},
    };
    for (const Case& c : cases) {
        const ClassList list = ReadClassList(c.bytes);
        EXPECT_EQ(list.className, c.className) << c.what;
        EXPECT_EQ(list.names, c.names) << c.what;
        // What is written must read back to the same names.
        EXPECT_EQ(ReadClassList(ClassListText(list)).names, list.names) << c.what;
    }
}

}  // namespace
}  // namespace kamix
