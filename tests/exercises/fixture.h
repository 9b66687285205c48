// A small course for the exercise tests: a text bank with short, telling
// messages, a pupil in chapter A of CALCUL, and helpers to load a record and
// to type an answer once the field is open.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "exercises/activities/fill_in.h"
#include "exercises/runner.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "records/exercise_file.h"
#include "tests/harness.h"
#include "toolkit/idle.h"

namespace kamix::test {

struct ExerciseHarness : Harness {
    ExerciseHarness() {
        auto& t = g.records.TextBank;
        t[TextLine::kNextBlank] = Cp437("Bloc suivant");
        t[TextLine::kYourAnswer] = Cp437("Ta réponse :");
        t[TextLine::kChooseNumberUpTo] = Cp437("Choisis de 1 à");
        t[TextLine::kRightAnswerWas] = Cp437("Il fallait");
        t[TextLine::kPageLevel] = "CE1";
        for (int i = 0; i < 10; ++i) {
            t.Line(10 + i) = "Bravo " + std::to_string(i);
            t.Line(20 + i) = "Courage " + std::to_string(i);
            t.Line(30 + i) = "O2 C" + std::to_string(i);  // tunes after a wrong answer
            t.Line(40 + i) = "O4 C" + std::to_string(i);  // after a right one
        }
        t[TextLine::kExerciseDone] = Cp437("Que veux-tu faire ?");
        t[TextLine::kStopButton] = Cp437("Arrêter");
        t[TextLine::kAgainButton] = "Refaire";
        t[TextLine::kNextButton] = "Suivant";
        t[TextLine::kPressAKey] = Cp437("Appuie sur une touche");
        t[TextLine::kPrinterNotReady] = Cp437("L'imprimante ne répond pas.");
        t[TextLine::kPrintAgain] = Cp437("Réessayer");
        t[TextLine::kPrintWithout] = "Abandonner";
        t[TextLine::kLogAnswer] = Cp437("Réponse :");
        t[TextLine::kLogWrong] = "FAUX";
        t[TextLine::kLogRight] = "JUSTE";
        t[TextLine::kLogSubject] = "Exercice";
        t[TextLine::kChapterWord] = "Chapitre";
        t[TextLine::kExerciseWord] = Cp437("Numéro");
        t[TextLine::kChooseLetterUpTo] = Cp437("Choisis une lettre de A à ");
        g.nav.Exercise.Subject = 1;
        g.nav.Exercise.Chapter = 1;
        g.nav.Exercise.ExerciseNo = 1;
        g.nav.Exercise.SubjectCode = "CALC";
        g.nav.Exercise.SubjectTitle = "CALCUL";
        g.nav.Exercise.ChapterTitle = "A. Ecriture des nombres";
        g.records.PupilName = "ANNE";
        g.ui.MusicOn = g.ui.MusicSaved = kTrue;
        SetPrinterErrorWording(g);
        IdleArmFirst(g.ui);
    }

    // Reads exercise `number` of the UTF-8 exercise lines into the record.
    void Load(std::initializer_list<std::string_view> lines, int number = 1) {
        auto read = ReadExerciseRecord(DatLines(lines), number, g.records.Exercise);
        if (!read.ok()) throw std::runtime_error("block");
        g.records.Exercise = *std::move(read);
    }

    // Plays an activity on the record loaded, the read-aloud key saying
    // nothing; its outcome.
    template <typename Activity>
    Outcome Play(Activity activity) {
        return activity(g.ui, g.records.TextBank, g.records.Exercise, std::string_view{});
    }
    Outcome PlayFillIn(int timeLimit = 0) {
        return FillInBlanks(g.ui, g.records.TextBank, g.records.Exercise, timeLimit);
    }
    void RunExercise() { kamix::RunExercise(g.ui, g.records, g.nav.Exercise); }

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
