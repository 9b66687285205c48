/*
 * Reads a class folder into the figures that the printed forms share, and holds the French wording
 * they have in common. ReadClassReport feeds each journal entry to a WeekCounter while the folder
 * is being read, then builds the report from that counter and the folder's contents. The other
 * functions turn day numbers, weeks and chapter places into text, in UTF-8.
 */
#include "tools/class/class_report.h"

#include <ctime>

#include "platform/cp437.h"

namespace kamix::classview {

// The counter has to exist before the folder is read, because the callback fills it during the
// read and ComputeClassFigures needs it complete.
ClassRead ReadClassReport(const std::filesystem::path& dir, long day, std::optional<long> since) {
    WeekCounter weeks(WeekSpan::Of(day, since), CourseChapterNumbers());
    FolderRead read = ReadClassFolder(dir, [&](const JournalEntry& e) { weeks.Add(e); });
    ClassRead out{std::move(read.folder), {}, std::move(read.error)};
    // On an error the report keeps its default values, so a caller must look at `error` before
    // using it.
    if (!out.error.empty()) return out;
    // `folder` is a const reference into `out`, so the report copies what it takes and out.folder
    // stays whole for the caller.
    const ClassFolder& folder = out.folder;
    out.report = {folder.className,
                  LongDay(day),
                  ComputeClassFigures(folder.pupils, folder.classList, weeks),
                  folder.skipped,
                  folder.journal,
                  folder.journalSkipped};
    return out;
}

long Today() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    return DayNumber(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

const Legend& ReportLegend() {
    // Built once, at the first call; the limits quoted in the text come from the constants, so the
    // two cannot drift apart.
    static const Legend legend{
        .cell =
            "Chaque case : la moyenne sur 10 des cinq dernières séances de l'élève, puis le "
            "nombre d'exercices faits.",
        .notWorked = "« - » : chapitre pas encore travaillé.",
        .weakest = "* : les chapitres les plus faibles de l'élève (" +
                   std::to_string(kWeakestPerPupil) +
                   " au plus) : les moyennes les plus basses, sous 10, des chapitres d'au moins " +
                   std::to_string(kWeakestMinExercises) + " exercices.",
        .classAverage =
            "Classe : la moyenne de la classe, celle des élèves qui ont travaillé le "
            "chapitre (chacun compte une fois).",
        .pupils = "Élèves : combien d'élèves ont travaillé le chapitre.",
        .kept =
            "Les moyennes sont arrondies à l'unité inférieure, comme dans le bilan de "
            "l'élève.",
        .weeks =
            "Semaines (d'après le journal de la classe) : les exercices faits chaque semaine, "
            "du lundi au dimanche, et le dernier jour de travail.",
        .nothingThisWeek = std::string(1, kNothingThisWeekMark) +
                           " : rien fait cette semaine (la semaine du bilan).",
        .chapterWeeks =
            "Chapitres, semaine par semaine : la part d'exercices justes sur 10 (arrondie à "
            "l'unité inférieure), puis entre parenthèses le nombre d'exercices faits par la "
            "classe.",
        .noJournal =
            "Le dossier n'a pas encore de journal (JOURNAL.CSV) : les semaines viendront avec "
            "les prochaines séances.",
    };
    return legend;
}

std::string WeekHeading(const WeekSpan& span, int week) {
    return "semaine du " + ShortDay(span.MondayOfWeek(week));
}

std::string JournalLineWords(const SkippedJournalLine& line) {
    return std::string(kJournalFile) + ", ligne " + std::to_string(line.number) + " : " +
           line.reason;
}

std::string PeriodWords(const WeekSpan& span) {
    return "du " + LongDay(span.from) + " au " + LongDay(span.to);
}

// WeakestOf gives places in CourseChapters(). The titles there are in code page 437 and need
// converting; a pupil without weak chapters gives "".
std::string WeakestWords(const PupilFigures& pupil) {
    std::string words;
    for (size_t i : WeakestOf(pupil)) {
        const CourseChapter& c = CourseChapters()[i];
        if (!words.empty()) words += ", ";
        words += Utf8FromCp437(c.subjectTitle) + " " + c.Letter();
    }
    return words;
}

}  // namespace kamix::classview
