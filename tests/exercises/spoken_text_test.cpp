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
        // A sign that the line explains is named by its look, not by its meaning.
        {"< veut dire « plus petit que », > veut dire « plus grand que ».",
         "le signe qui pointe à gauche veut dire, plus petit que, le signe qui pointe à droite "
         "veut dire, plus grand que."},
        {"Compare avec le signe <, > ou =.",
         "Compare avec le signe plus petit que, plus grand que ou égal."},
        {"D - C = ░░", "D moins C égal combien?"},
        {"Pour soustraire, tape la touche - du clavier.",
         "Pour soustraire, tape la touche moins du clavier."},
        // Brackets that change a calculation are said; others are a pause.
        {"(4 + 3) x 2 = ░░",
         "ouvre la parenthèse, quatre plusse trois, ferme la parenthèse, fois deux égal combien?"},
        {"Il lui reste 50 - (12 + 18) = ░░ euros.",
         "Il lui reste cinquante moins, ouvre la parenthèse, douze plusse dix-huit, ferme la "
         "parenthèse, égal combien d'euros?"},
        {"(20 - 5) + 3 = ░░",
         "ouvre la parenthèse, vingt moins cinq, ferme la parenthèse, plusse trois égal combien?"},
        {"20 - (5 + 3) = ░░",
         "vingt moins, ouvre la parenthèse, cinq plusse trois, ferme la parenthèse, égal "
         "combien?"},
        {"(5 + 5) donne ░", "cinq plusse cinq, donne combien?"},
        {"Le matin va jusqu'à midi (12 h).", "Le matin va jusqu'à midi, douze heures."},
        // The keys: named once where the text names them already.
        {"Pour faire d'abord l'addition, tape les parenthèses ( et ).",
         "Pour faire d'abord l'addition, tape les parenthèses ouvrante et fermante."},
        {"Tape  2 x ( 3 + 4 ) =",
         "Tape deux fois parenthèse ouvrante trois plusse quatre parenthèse fermante égal"},
        // Units after a number, spelled out; alone, letter by letter.
        {"1 m et 50 cm = ░░░ cm", "un mètre et cinquante centimètres égal combien de centimètres?"},
        {"Souviens-toi : 1 kg = 1000 g.", "Souviens-toi: un kilogramme égal mille grammes."},
        {"A. 35 c", "A, trente-cinq centimes"},
        // A unit's symbol after its own name says nothing more; after "le",
        // it is the unit's name.
        {"On mesure les longueurs en centimètres (cm), en mètres (m)",
         "On mesure les longueurs en centimètres, en mètres"},
        {"A. le cm", "A, le centimètre"},
        {"B. le km", "B, le kilomètre"},
        {"Le code : 3 = L", "Le code: trois égal L"},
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
        // The head of an arrow leads to what it gives; a quotation mark » is
        // no arrow.
        {"6  ──+ 4──»  ░░  ──x 2──»  ░░  ──- 5──»  ░░",
         "six plusse quatre donne combien? fois deux donne combien? moins cinq donne combien?"},
        {"7  ──?──»  14", "sept, un calcul caché, donne quatorze"},
        // Fractions as a teacher says them; a bar that is no fraction's.
        {"1/2   1/3   3/4   2/5", "un demi, un tiers, trois quarts, deux cinquièmes"},
        {"1/4      2/4      ░/4", "un quart, deux quarts, combien de quarts?"},
        {"un demi     ░/░", "un demi, combien sur combien?"},
        {"░░░ < ░░░ < ░░░", "combien est plus petit que combien est plus petit que combien?"},
        {"B. 3/4 (trois quarts)", "B, trois quarts"},
        {"A. 1/4 (le quart)", "A, un quart, le quart"},
        {"Lis « 7 ».", "Lis, sept."},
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

// An exercise written here, so that the course may change under the tests.
ExerciseRecord Blanks(std::initializer_list<const char*> instruction,
                      std::initializer_list<const char*> statement,
                      std::initializer_list<const char*> expected, int type = 8) {
    ExerciseRecord r;
    r.ExerciseType = static_cast<ExerciseType>(type);
    for (const char* line : instruction) {
        r.InstructionLines[static_cast<size_t>(++r.InstructionCount)] = Cp437(line);
    }
    for (const char* line : statement) {
        r.StatementLines[static_cast<size_t>(++r.StatementCount)] = Cp437(line);
    }
    for (const char* text : expected) {
        r.ExpectedTexts[static_cast<size_t>(++r.AnswerCount)] = Cp437(text);
    }
    return r;
}

TEST(PageSpeech, TheInstructionTheStatementThenTheQuestion) {
    EXPECT_EQ(
        PageSpeech(Blanks(
            {"Lis bien le nombre écrit en lettres."},
            {"Quel nombre s'écrit @deux cent quarante-six@ ?", "", "1. 226", "2. 246"}, {}, 1)),
        "Lis bien le nombre écrit en lettres. Quel nombre s'écrit deux cent quarante-six? "
        "un, deux cent vingt-six. deux, deux cent quarante-six.");
    // Blanks: the lines without a blank, then the first blank's question.
    EXPECT_EQ(
        PageSpeech(Blanks({"Chaque lettre cache un nombre. Calcule vite !"},
                          {"Le code secret :     X = 2     Y = 4", "", "X + Y = ░░"}, {"6"}, 7)),
        "Chaque lettre cache un nombre. Calcule vite! Le code secret: X égal deux, i grec "
        "égal quatre. X plusse i grec égal combien?");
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

// What each blank asks, from its expected answer and the words around it.
TEST(BlankWants, TheAnswerAndTheWordsAroundTheBlankDecide) {
    const struct {
        const char *expected, *before, *after;
        BlankWants wants;
    } cases[] = {
        {"12", "", "", BlankWants::kNumber},
        {"\\12", "", "", BlankWants::kNumber},  // an in-place blank's mark
        {"", "", "", BlankWants::kNumber},      // not known
        {"mercredi", "mardi", "", BlankWants::kDay},
        {"Dimanche", "vient", "", BlankWants::kDay},
        {"mars", "février", "", BlankWants::kMonth},
        {"août", "", "", BlankWants::kMonth},
        {"A", "donne", "", BlankWants::kLetter},
        {"b", "colonne", "", BlankWants::kLetter},
        {"B2", "case", "", BlankWants::kCell},
        {"9", "est", "heures", BlankWants::kHour},
        {"<", "", "", BlankWants::kSign},
        {"=", "", "", BlankWants::kSign},
        {"10", "sera", "h", BlankWants::kHour},    // "il sera ░░ h": a time of day
        {"24", "égal", "h", BlankWants::kNumber},  // "1 jour = ░░ h": how many hours
        {"loup", "", "", BlankWants::kWord},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WhatBlankWants(Cp437(c.expected), c.before, c.after), c.wants) << c.expected;
    }
    EXPECT_EQ(QuestionWords(BlankWants::kDay), "quel jour");
    EXPECT_EQ(QuestionWords(BlankWants::kLetter), "quelle lettre");
    EXPECT_EQ(QuestionWords(BlankWants::kWord), "quel mot");
}

struct SpeechCase {
    ExerciseRecord record;
    std::vector<std::string> said;
};

// Each blank's question as the pupil hears it, from lines that were said
// wrong or of no use: what each blank wants.
TEST(BlankSpeech, EachBlankAsksForWhatItWants) {
    const SpeechCase cases[] = {
        {Blanks({"Dans l'ordre."}, {"lundi, mardi, ░░░░░░░░, jeudi, vendredi"}, {"mercredi"}),
         {"Dans l'ordre. lundi, mardi, quel jour? jeudi, vendredi."}},
        {Blanks({"Dans l'ordre."}, {"janvier, février, ░░░░░░░, avril"}, {"mars"}),
         {"Dans l'ordre. janvier, février, quel mois? avril."}},
        {Blanks({"Trouve la lettre."},
                {"Le code :     10 = A     12 = M", "", "(5 + 5) donne ░     (8 + 4) donne ░"},
                {"A", "M"}),
         {"Trouve la lettre. Le code: dix égal A, douze égal M. cinq plusse cinq, donne quelle "
          "lettre?",
          "huit plusse quatre, donne quelle lettre?"}},
        {Blanks({"Calcule l'heure."}, {"Il est 9 h. Dans 1 heure, il sera ░░ h."}, {"10"}),
         {"Calcule l'heure. Il est neuf heures. Dans une heure, il sera quelle heure?"}},
        {Blanks({"Souviens-toi."}, {"1 jour = ░░ h"}, {"24"}),
         {"Souviens-toi. un jour égal combien d'heures?"}},
        {Blanks({"Le robot avance."}, {"Le robot arrive dans la case ░░."}, {"C2"}),
         {"Le robot avance. Le robot arrive dans la case laquelle?"}},
        // Several calculations on a line: each blank asks its own.
        {Blanks({"Compare."}, {"45 ░ 54          312 ░ 231"}, {"<", ">"}),
         {"Compare. quarante-cinq quel signe cinquante-quatre?",
          "trois cent douze quel signe deux cent trente et un?"}},
        // A grid is looked at; the star is in it.
        {Blanks(
             {"Écris la lettre de la colonne, puis le chiffre de la ligne."},
             {"Où est l'étoile ?", "      A   B", "    ┌───┬───┐", "  1 │   │ * │", "    ├───┼───┤",
              "  2 │   │   │", "    └───┴───┘", "L'étoile est dans la colonne ░ et la ligne ░."},
             {"B", "1"}),
         {"Écris la lettre de la colonne, puis le chiffre de la ligne. Où est l'étoile? Regarde "
          "la grille. L'étoile est dans la colonne quelle lettre et la ligne combien?",
          "L'étoile est dans la colonne B et la ligne combien?"}},
    };
    for (const SpeechCase& c : cases) {
        EXPECT_EQ(QuestionSpeeches(c.record), c.said) << c.record.StatementLines[1];
    }
}

// Drawings read by the calculations they show, never as the labels they are
// made of.
TEST(BlankSpeech, DrawingsAreReadByTheCalculationsTheyShow) {
    const SpeechCase cases[] = {
        // An addition tree: its additions, with the numbers already found.
        {Blanks({"Complète l'arbre."},
                {"   4       6       5       3", "   └───┬───┘       └───┬───┘",
                 "      ░░              ░░", "       └───────┬───────┘", "              ░░"},
                {"10", "8", "18"}),
         {"Complète l'arbre. Regarde l'arbre. quatre plusse six égal combien?",
          "cinq plusse trois égal combien?", "dix plusse huit égal combien?"}},
        // A number of the top missing; a branch that comes down a │.
        {Blanks({"Complète."},
                {"   7       ░░      5", "   └───┬───┘       │", "      15           │",
                 "       └─────┬─────┘", "            ░░"},
                {"8", "20"}),
         {"Complète. Regarde l'arbre. sept plusse combien égal quinze?",
          "quinze plusse cinq égal combien?"}},
        // A column sum is one addition.
        {Blanks({"Calcule l'addition posée."}, {"    147", "  + 235", "  ─────", "    ░░░"},
                {"382"}),
         {"Calcule l'addition posée. cent quarante-sept plusse deux cent trente-cinq égal "
          "combien?"}},
        {Blanks({"Calcule."}, {"    532", "  - 217", "  ─────", "    ░░░"}, {"315"}),
         {"Calcule. cinq cent trente-deux moins deux cent dix-sept égal combien?"}},
        // A chain of arrows: each step from the value before it.
        {Blanks({"Suis les flèches."}, {"6  ──+ 4──»  ░░  ──x 2──»  ░░"}, {"10", "20"}),
         {"Suis les flèches. six plusse quatre donne combien?", "dix fois deux donne combien?"}},
        // A number line: looked at, its labels read where the blank is.
        {Blanks({"Écris le nombre qui manque."},
                {"├─────┼─────┼─────┼─────┤", "0    10    20    ░░    40"}, {"30"}),
         {"Écris le nombre qui manque. Regarde la ligne graduée. zéro, dix, vingt, combien? "
          "quarante."}},
        // The values of a list are the question of each blank among them.
        {Blanks({"Écris les nombres qui manquent."},
                {" ├─────┼─────┼─────┤", "470   480   ░░░   500   ░░░"}, {"490", "510"}),
         {"Écris les nombres qui manquent. Regarde la ligne graduée. quatre cent soixante-dix, "
          "quatre cent quatre-vingts, combien? cinq cents, combien?",
          "quatre cent soixante-dix, quatre cent quatre-vingts, quatre cent quatre-vingt-dix, "
          "cinq cents, combien?"}},
        // A clock: its numbers are the drawing's, one empty line apart.
        {Blanks({"Lis l'heure."},
                {"          12", "     11    │    1", "           │", " 9         ∙───     3", "",
                 "  8                4", "", "Il est ░░ heures."},
                {"9"}),
         {"Lis l'heure. Regarde le dessin. Il est quelle heure?"}},
        // A table: looked at, not read out cell by cell.
        {Blanks({"Lis le tableau."},
                {"┌────────┬───────┐", "│        │ lundi │", "├────────┼───────┤",
                 "│ pommes │  12   │", "└────────┴───────┘", "Le lundi, on a mangé ░░ pommes."},
                {"12"}),
         {"Lis le tableau. Regarde le tableau. Le lundi, on a mangé combien de pommes?"}},
    };
    for (const SpeechCase& c : cases) {
        EXPECT_EQ(QuestionSpeeches(c.record), c.said) << c.record.StatementLines[1];
    }
}

// A choice question's drawing: one sentence, then the question and choices.
TEST(PageSpeech, AFigureIsLookedAtNotReadAsItsLabels) {
    EXPECT_EQ(PageSpeech(Blanks({"Une case se repère par sa lettre et son chiffre."},
                                {"Dans quelle case est la croix ?", "      A   B", "    ┌───┬───┐",
                                 "  1 │   │ X │", "    ├───┼───┤", "  2 │   │   │", "    └───┴───┘",
                                 "1. A1", "2. B1"},
                                {}, 1)),
              "Une case se repère par sa lettre et son chiffre. Dans quelle case est la croix? "
              "Regarde la grille. un, A un. deux, B un.");
    EXPECT_EQ(PageSpeech(Blanks({"Un nombre du haut manque."},
                                {"   ?       9", "   └───┬───┘", "      17", "",
                                 "Quel nombre manque ?", "A. 7", "B. 8"},
                                {}, 2)),
              "Un nombre du haut manque. Regarde l'arbre. Quel nombre manque? A, sept. B, huit.");
    EXPECT_EQ(PageSpeech(Blanks({"Compte les segments."},
                                {"     /\\", "    /  \\", "    ┌──┐", "    └──┘", "",
                                 "Il faut combien de segments ?", "1. 5", "2. 6"},
                                {}, 1)),
              "Compte les segments. Regarde le dessin. Il faut combien de segments? un, cinq. "
              "deux, six.");
    // Drawings one after the other are looked at once; a choice is never
    // part of one, its fraction bar no slope.
    EXPECT_EQ(PageSpeech(Blanks({"Quelle fraction est coloriée ?"},
                                {"┌───┬───┐", "│███│   │", "└───┴───┘", "", "┌───┬───┐",
                                 "└───┴───┘", "A. 1/2", "B. 2/1"},
                                {}, 2)),
              "Quelle fraction est coloriée? Regarde le dessin. A, un demi. B, deux sur un.");
}

TEST(PageSpeech, TheFreeUseSaysItsTitleAndItsPrompt) {
    ExerciseChoice choice;
    choice.ChapterTitle = "C. Libre usage";
    EXPECT_EQ(FreeUseSpeech(choice, Cp437("Appuie sur ESC pour arrêter...")),
              "Libre usage. Appuie sur Échap pour arrêter...");
}

}  // namespace
}  // namespace kamix
