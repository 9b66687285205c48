// The shipped text file in the program: a pupil comes in, looks at the
// options and leaves, and every screen on the way shows the shipped wording,
// with the hot keys it gives the main menu.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "main/program.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "tests/harness.h"

namespace kamix {
namespace {

constexpr Key kEnter = Key::Char(key::kEnter), kEscape = Key::Char(key::kEscape),
              kTab = Key::Char(key::kTab);
constexpr Key kLeft = Key::Scan(scan::kLeft);

TEST(ShippedText, APupilComesInLooksAtTheOptionsAndLeaves) {
    test::ScratchDir dir;
    HeadlessPlatform platform(dir.Path());
    ProgramState g(platform);
    test::ShipCourse(dir);
    ASSERT_TRUE(dir.Exists("TXT.DAT"));
    dir.Write("INI.DAT", "COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nNON\r\n");
    auto shows = [&](const char* utf8) { return platform.Text().find(utf8) != std::string::npos; };
    auto check = [&](std::function<void()> f) { platform.Idle(0.2).Then(std::move(f)); };

    check([&] {
        EXPECT_TRUE(shows("As-tu déjà travaillé avec moi ?"));
        EXPECT_TRUE(shows("KAMIX - Maths CE1"));
    });
    platform.Press(kEnter);  // a new name
    check([&] {
        EXPECT_TRUE(shows("Écris ton prénom, puis appuie sur Entrée."));
        EXPECT_TRUE(shows("Ton prénom :"));
    });
    platform.Type("LEA").Press(kEnter);
    check([&] {
        EXPECT_NE(platform.Row(24).find("Choisis avec les flèches ou la lettre colorée"),
                  std::string::npos);
        // Escape goes back, and at the main menu asks whether to quit.
        EXPECT_NE(platform.Row(25).find("Échap pour revenir en arrière, ou pour quitter depuis "
                                        "le menu."),
                  std::string::npos);
    });
    platform.Type("o").Press(kEnter);  // the hot key of "Options"
    check([&] {
        for (const char* line : {"Bilan des résultats", "Exercices au hasard", "Musique : oui",
                                 "Couleurs : oui", "Imprimante : non", "Autre élève", "Retour"}) {
            EXPECT_TRUE(shows(line)) << line;
        }
    });
    platform.Press(kLeft).Type("q").Press(kEnter);  // the hot key of "Quitter"
    check([&] {
        EXPECT_TRUE(shows("Veux-tu vraiment quitter KAMIX ?"));
        // Nothing was finished: no promise of results kept.
        EXPECT_TRUE(shows("Tes exercices terminés seront gardés."));
        EXPECT_FALSE(shows("résultats"));
        EXPECT_TRUE(shows("Choisis avec les flèches, puis appuie sur Entrée."));
        EXPECT_FALSE(shows("Largeur trop grande"));
    });
    platform.Press(kEnter);  // yes
    bool ended = false;
    test::RunUntilScriptEnds([&] {
        RunProgram(g);
        ended = true;
    });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(shows("Au revoir et à bientôt !"));
}

}  // namespace
}  // namespace kamix
