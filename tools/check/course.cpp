#include "tools/check/course.h"

#include "main/files/exercise_file.h"
#include "platform/cp437.h"

namespace kamix::check {

const std::array<SubjectTable, 3>& Subjects() {
    static const std::array<SubjectTable, 3> kSubjects = {{
        {"CALC",
         "CALCUL",
         {" #A. Ecriture des nombres", " #B. Classement et ordre", " #C. Additions",
          " #D. Soustractions", " #E. Multiplications", " #F. Parenthèses", " #G. Séries",
          " #H. Mesures", " #I. Géométrie", " #J. Problèmes"},
         10},
        {"MENT",
         "CALCUL MENTAL",
         {" #A. Codes secrets", " #B. Le temps", " #C. Additions sans retenues",
          " #D. Additions avec retenues", " #E. Additions à trous", " #F. Séries à compléter",
          " #G. Arbres à compléter", " #H. Tables d'addition", " #I. Tables de multiplication",
          " #J. Calculs en cascade"},
         10},
        {"COMP",
         "LA CALCULATRICE",
         {" #A. Apprentissage", " #B. Application", " #C. Libre usage"},
         2},
    }};
    return kSubjects;
}

const std::vector<std::string_view>& ExerciseMenuLines() {
    static const std::vector<std::string_view> kLines = {"=",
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
                                                         "="};
    return kLines;
}

std::vector<ChapterFile> CourseFiles() {
    std::vector<ChapterFile> files;
    int subject = 0;
    for (const auto& s : Subjects()) {
        ++subject;
        for (int chapter = 1; chapter <= s.filesWithExercises; ++chapter) {
            const std::string line = Cp437(s.chapters[static_cast<size_t>(chapter - 1)]);
            // The menu line without its mark and hot-key sign: " #A. ..." -> "A. ...".
            files.push_back({subject, chapter, ExerciseFileName(s.code, chapter), line.substr(2)});
        }
    }
    return files;
}

}  // namespace kamix::check
