// What the read-aloud key says: lines of the shipped course as a teacher
// reads them, and the texts of whole pages.
#include "exercises/spoken_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tests/harness.h"

namespace kamix {
namespace {

struct SpokenCase {
    const char* line;  // as written in data/, UTF-8
    const char* said;
};

TEST(SpokenLine, LinesOfTheCourseAsATeacherReadsThem) {
    const SpokenCase cases[] = {
        // Mark-up says nothing; numbers are words.
        {"Quel nombre s'écrit @deux cent quarante-six@ ?",
         "Quel nombre s'écrit deux cent quarante-six?"},
        {"Quatre-vingts, c'est quatre fois vingt : 80.",
         "Quatre-vingts, c'est quatre fois vingt: quatre-vingts."},
        {"\\Appuie sur #E pour continuer", "Appuie sur E pour continuer"},
        // The labels of the choices, numbers and letters.
        {"2. 246", "deux, deux cent quarante-six"},
        {"B. le pavé droit", "B, le pavé droit"},
        {"A. POUL", "A, POUL"},
        // Blanks ask, and what they count comes with them.
        {"345 = ░░░ + ░░ + ░",
         "trois cent quarante-cinq égal combien plusse combien plusse combien?"},
        {"1 dizaine = ░░ unités", "une dizaine égal combien d'unités?"},
        {"Nina a ░░ cartes de moins que Sam.", "Nina a combien de cartes de moins que Sam?"},
        {"Zoé est la ░e. Max est le ░e.", "Zoé est la combien-tiaime? Max est le combien-tiaime?"},
        {"45 ░ 54          312 ░ 231          600 ░ 600",
         "quarante-cinq quel signe cinquante-quatre? trois cent douze quel signe deux cent "
         "trente et un? six cents quel signe six cents?"},
        // Signs.
        {"░░░ < 347 < ░░░",
         "combien est plus petit que trois cent quarante-sept est plus petit que combien?"},
        {"< veut dire « plus petit que », > veut dire « plus grand que ».",
         "plus petit que veut dire, plus petit que, plus grand que veut dire, plus grand que."},
        {"D - C = ░░", "D moins C égal combien?"},
        {"Pour soustraire, tape la touche - du clavier.",
         "Pour soustraire, tape la touche moins du clavier."},
        {"(4 + 3) x 2 = ░░", "quatre plusse trois, fois deux égal combien?"},
        {"Il lui reste 50 - (12 + 18) = ░░ euros.",
         "Il lui reste cinquante moins, douze plusse dix-huit, égal combien d'euros?"},
        {"Tape  2 x ( 3 + 4 ) =",
         "Tape deux fois parenthèse ouvrante trois plusse quatre parenthèse fermante égal"},
        // Units after a number, spelled out; alone, letter by letter.
        {"1 m et 50 cm = ░░░ cm", "un mètre et cinquante centimètres égal combien de centimètres?"},
        {"Souviens-toi : 1 kg = 1000 g.", "Souviens-toi: un kilogramme égal mille grammes."},
        {"A. 35 c", "A, trente-cinq centimes"},
        {"On mesure les longueurs en centimètres (cm), en mètres (m)",
         "On mesure les longueurs en centimètres, C M, en mètres, M"},
        // The hours and their minutes.
        {"1. 2 h 15", "un, deux heures quinze"},
        {"Il est 9 h. Dans 1 heure, il sera ░░ h.",
         "Il est neuf heures. Dans une heure, il sera combien d'heures?"},
        {"trois heures et quart      ░ h ░░",
         "trois heures et quart, combien d'heures et combien de minutes?"},
        {"Le matin va jusqu'à midi (12 h). Ensuite, c'est l'après-midi.",
         "Le matin va jusqu'à midi, douze heures. Ensuite, c'est l'après-midi."},
        // Ordinals.
        {"Léo est le 1er. Ana est la 2e.", "Léo est le premier. Ana est la deuxième."},
        // Wide gaps pause; frames, trees and arrows say nothing.
        {"Le code secret :     A = 5     B = 10     C = 3     D = 20",
         "Le code secret: A égal cinq, B égal dix, C égal trois, D égal vingt"},
        {"6  ──+ 4──»  ░░  ──x 2──»  ░░  ──- 5──»  ░░",
         "six, plusse quatre, combien? fois deux, combien? moins cinq, combien?"},
        {"│ pommes  │  12   │   8   │  15   │", "pommes, douze, huit, quinze"},
        {"   └───┬───┘       └───┬───┘", ""},
        {"Appuie sur ESC pour arrêter...", "Appuie sur Échap pour arrêter..."},
    };
    for (const SpokenCase& c : cases) {
        EXPECT_EQ(SpokenLine(Cp437(c.line)), c.said) << c.line;
    }
}

TEST(SpokenLine, NumbersInTheirFrenchWords) {
    const SpokenCase cases[] = {
        {"0 7 16 17 21 71 80 81 91 99",
         "zéro sept seize dix-sept vingt et un soixante et onze "
         "quatre-vingts quatre-vingt-un quatre-vingt-onze "
         "quatre-vingt-dix-neuf"},
        {"100 101 200 280 999",
         "cent cent un deux cents deux cent quatre-vingts neuf cent "
         "quatre-vingt-dix-neuf"},
        {"1000 1001 2000 80000 200000 1000000",
         "mille mille un deux mille quatre-vingt mille deux cent mille un million"},
        // Before a feminine noun.
        {"21 pommes, 1 semaine, 1 jour", "vingt et une pommes, une semaine, un jour"},
        // Written with a zero first: digit by digit.
        {"007", "zéro zéro sept"},
        // Past nine digits, digit by digit too, the minutes after hours as
        // well (a hand-edited exercise may hold any number there).
        {"3 h 1234567890", "trois heures un deux trois quatre cinq six sept huit neuf zéro"},
        {"3 h 99999999999999999999",
         "trois heures neuf neuf neuf neuf neuf neuf neuf neuf neuf neuf neuf neuf neuf neuf "
         "neuf neuf neuf neuf neuf neuf"},
        {"3 h 05", "trois heures cinq"},
    };
    for (const SpokenCase& c : cases) {
        EXPECT_EQ(SpokenLine(Cp437(c.line)), c.said) << c.line;
    }
}

// The page texts read from the shipped chapters.
struct ShippedCourse {
    ShippedCourse() { test::ShipCourse(dir); }
    ExerciseRecord Exercise(const char* code, int chapter, int number) {
        auto read = LoadExercise(FileStore(dir.Path()), code, chapter, number, {});
        EXPECT_TRUE(read.ok());
        return read.ok() ? *read : ExerciseRecord{};
    }
    test::ScratchDir dir;
};

TEST(PageSpeech, TheInstructionTheStatementThenTheQuestion) {
    ShippedCourse course;
    EXPECT_EQ(PageSpeech(course.Exercise("CALC", 1, 1)),
              "Lis bien le nombre écrit en lettres. Quel nombre s'écrit deux cent quarante-six? "
              "un, deux cent vingt-six. deux, deux cent quarante-six. trois, deux cent "
              "soixante-quatre.");
    // Blanks: the lines without a blank, then the first blank's line.
    EXPECT_EQ(PageSpeech(course.Exercise("MENT", 1, 5)),
              "Chaque lettre cache un nombre. Calcule vite! Le code secret: X égal deux, i grec "
              "égal quatre, Z égal six. X plusse i grec égal combien?");
    // An instruction that runs on over two lines is one sentence.
    const std::string units = PageSpeech(course.Exercise("CALC", 8, 1));
    EXPECT_TRUE(
        units.starts_with("On mesure les longueurs en centimètres, C M, en mètres, M ou "
                          "en kilomètres, K M. Quelle unité"))
        << units;
}

// An exercise of blanks written here, so that the course may change.
ExerciseRecord Blanks(std::initializer_list<const char*> instruction,
                      std::initializer_list<const char*> statement,
                      std::initializer_list<const char*> expected, int type = 8) {
    ExerciseRecord r;
    r.ExerciseType = static_cast<int16_t>(type);
    for (const char* line : instruction)
        r.InstructionLines[static_cast<size_t>(++r.InstructionCount)] = Cp437(line);
    for (const char* line : statement)
        r.StatementLines[static_cast<size_t>(++r.StatementCount)] = Cp437(line);
    for (const char* text : expected)
        r.ExpectedTexts[static_cast<size_t>(++r.AnswerCount)] = Cp437(text);
    return r;
}

TEST(BlankSpeech, TheFirstBlankWithWhatItIsAboutALaterOneOnlyItsQuestion) {
    const ExerciseRecord digits =
        Blanks({"Trouve le chiffre demandé."},
               {"Dans le nombre 619 :", "", "le chiffre des centaines est ░,",
                "le chiffre des dizaines est ░,", "le chiffre des unités est ░."},
               {"6", "1", "9"});
    EXPECT_EQ(BlankSpeech(digits, 0, {}),
              "Trouve le chiffre demandé. Dans le nombre six cent dix-neuf: le chiffre des "
              "centaines est combien?");
    const std::vector<std::string> six = {"6"};
    EXPECT_EQ(BlankSpeech(digits, 1, six), "le chiffre des dizaines est combien?");
    EXPECT_EQ(PageSpeech(digits), BlankSpeech(digits, 0, {}));
    // The answers given before it stand in their blanks.
    const ExerciseRecord parts =
        Blanks({"Décompose le nombre."}, {"345 = ░░░ + ░░ + ░"}, {"300", "40", "5"});
    const std::vector<std::string> given = {"300"};
    EXPECT_EQ(BlankSpeech(parts, 1, given),
              "trois cent quarante-cinq égal trois cents plusse combien plusse combien?");
    // Question after question, the expected answers before each; the mark
    // of an in-place blank is not said.
    const ExerciseRecord inPlace =
        Blanks({"Complète."}, {"3 + ░ = 10", "8 = 10 - ░"}, {"7", "\\2"});
    EXPECT_EQ(QuestionSpeeches(inPlace),
              (std::vector<std::string>{"Complète. trois plusse combien égal dix?",
                                        "huit égal dix moins combien?"}));
    // Past the expected texts a blank is not asked.
    EXPECT_EQ(QuestionSpeeches(Blanks({"Complète."}, {"░ + ░ = 10"}, {"4"})).size(), 1u);
}

TEST(PageSpeech, TheFreeUseSaysItsTitleAndItsPrompt) {
    ExerciseChoice choice;
    choice.ChapterTitle = "C. Libre usage";
    EXPECT_EQ(FreeUseSpeech(choice, Cp437("Appuie sur ESC pour arrêter...")),
              "Libre usage. Appuie sur Échap pour arrêter...");
}

}  // namespace
}  // namespace kamix
