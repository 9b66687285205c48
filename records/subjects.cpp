/*
 * Keeps the fixed wording of the subject and exercise menus in tables that are built once and
 * handed out by reference. From them, or from a title passed in, it derives what the menus show: a
 * chapter title without its menu marks, a subject line with its hot key marked.
 */
#include "records/subjects.h"

#include <algorithm>

#include "platform/cp437.h"

namespace kamix {
namespace {

std::vector<std::string> Cp437Lines(std::initializer_list<const char*> utf8) {
    std::vector<std::string> lines;
    for (const char* line : utf8) lines.push_back(Cp437(line));
    return lines;
}

// Element 0 is an empty filler, so that subjects 1..3 index the table directly.
const SubjectTable kSubjects[4] = {
    {},
    {"CALC", "CALCUL",
     Cp437Lines({" #A. Ecriture des nombres", " #B. Classement et ordre", " #C. Additions",
                 " #D. Soustractions", " #E. Multiplications", " #F. Parenthèses", " #G. Séries",
                 " #H. Mesures", " #I. Géométrie", " #J. Problèmes"})},
    {"MENT", "CALCUL MENTAL",
     Cp437Lines({" #A. Codes secrets", " #B. Le temps", " #C. Additions sans retenues",
                 " #D. Additions avec retenues", " #E. Additions à trous",
                 " #F. Séries à compléter", " #G. Arbres à compléter", " #H. Tables d'addition",
                 " #I. Tables de multiplication", " #J. Calculs en cascade"})},
    {"COMP", "LA CALCULATRICE",
     Cp437Lines({" #A. Apprentissage", " #B. Application", " #C. Libre usage"})},
};

}  // namespace

const SubjectTable& SubjectTableOf(int subject) {
    return kSubjects[subject];
}

std::string ChapterTitleOf(const SubjectTable& table, int chapter) {
    // Chapters count from 1. " #A. Ecriture des nombres" loses its leading blank here and its
    // first "#" below.
    std::string title = table.chapters[static_cast<size_t>(chapter - 1)].substr(1);
    if (const auto hash = title.find('#'); hash != std::string::npos) title.erase(hash, 1);
    return title;
}

const std::vector<std::string>& ExerciseMenuLines() {
    static const std::vector<std::string> kLines = {
        "=",
        " Exercice  #1",
        " Exercice  #2",
        " Exercice  #3",
        " Exercice  #4",
        " Exercice  #5",
        " Exercice  #6",
        " Exercice  #7",
        " Exercice  #8",
        " Exercice  #9",
        " Exercice 1#0",
        "=",
    };
    return kLines;
}

std::string SubjectMenuLine(int subject, const std::string& title) {
    if (subject != 2) return " #" + title;
    // "CALCUL MENTAL" is split after seven characters and gives " CALCUL #MENTAL"; the min keeps
    // substr from throwing on a shorter title.
    return " " + title.substr(0, 7) + "#" + title.substr(std::min<size_t>(7, title.size()));
}

}  // namespace kamix
