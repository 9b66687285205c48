// A small course for the exercise tests: a text bank with short, telling
// messages, a pupil in chapter A of CALCUL, and helpers to load a record and
// to type an answer once the field is open.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "main/files/exercise_file.h"
#include "platform/cp437.h"
#include "tests/harness.h"
#include "toolkit/text.h"

namespace kamix::test {

struct ExerciseHarness : Harness {
    ExerciseHarness() {
        auto& t = g.TextBank;
        t[3] = Cp437("Bloc suivant");
        t[5] = Cp437("Ta réponse :");
        t[6] = Cp437("Choisis de 1 à");
        t[7] = Cp437("Il fallait");
        t[9] = "CE1";
        for (int i = 0; i < 10; ++i) {
            t[10 + i] = "Bravo " + std::to_string(i);
            t[20 + i] = "Courage " + std::to_string(i);
            t[30 + i] = "O2 C" + std::to_string(i);  // tunes after a wrong answer
            t[40 + i] = "O4 C" + std::to_string(i);  // after a right one
        }
        t[53] = Cp437("Que veux-tu faire ?");
        t[56] = Cp437("Arrêter");
        t[57] = "Refaire";
        t[58] = "Suivant";
        t[72] = Cp437("Appuie sur une touche");
        t[81] = Cp437("L'imprimante ne répond pas.");
        t[82] = Cp437("Réessayer");
        t[83] = "Abandonner";
        t[84] = Cp437("Réponse :");
        t[85] = "FAUX";
        t[86] = "JUSTE";
        t[87] = "Exercice";
        t[88] = "Chapitre";
        t[89] = Cp437("Numéro");
        t[116] = Cp437("Choisis une lettre de A à ");
        g.Subject = 1;
        g.Chapter = 1;
        g.ExerciseNo = 1;
        g.SubjectCode = "CALC";
        g.SubjectTitle = "CALCUL";
        g.ChapterTitle = "A. Ecriture des nombres";
        g.PupilName = "ANNE";
        g.MusicOn = g.MusicSaved = kTrue;
        IdleArmFirst(g);
    }

    // Reads exercise `number` of the UTF-8 exercise lines into the record.
    void Load(std::initializer_list<std::string_view> lines, int number = 1) {
        if (ReadExerciseRecord(DatLines(lines), number, g) != 0) throw std::runtime_error("block");
    }

    // Types an answer and Enter into the next field. The pause first outlasts
    // the one-second waits between questions, so that the field, which drops
    // the keys typed before it opens, receives these.
    ExerciseHarness& Answer(std::string_view utf8) {
        platform.Idle(2).Type(Cp437(utf8)).Type("\r");
        return *this;
    }

    // A row's text with the blanks at its end removed.
    std::string Trimmed(int row) const {
        std::string text = Row(row);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
};

}  // namespace kamix::test
