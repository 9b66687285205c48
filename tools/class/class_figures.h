// The class at a glance, in figures: for every pupil and every chapter of
// the course, the average of the pupil's kept runs and the exercises done,
// the pupil's weakest chapters marked; for every chapter, the class's
// average and how many pupils worked on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/class/class_folder.h"
#include "tools/class/class_weeks.h"

namespace kamix::classview {

// A chapter of the course that counts results: every chapter but the
// calculator's free use, in menu order.
struct CourseChapter {
    int subject = 0, chapter = 0;
    std::string subjectTitle;  // code page 437, "CALCUL"
    std::string title;         // code page 437, "A. Ecriture des nombres"
    char Letter() const { return title.empty() ? '?' : title[0]; }
};
const std::vector<CourseChapter>& CourseChapters();

// A pupil's weakest chapters: at most kWeakestPerPupil, the lowest averages
// among the chapters with at least kWeakestMinExercises exercises and an
// average below 10; of two equal averages, the chapter with more exercises
// done (the surer figure), then the first in the course.
constexpr int kWeakestPerPupil = 2;
constexpr int kWeakestMinExercises = 3;

struct ChapterFigure {
    // The five kept runs' scores weighted by their attempts, taken down, as
    // the pupil's report sums up a run (report/chart.h WeightedScore).
    int16_t average = 0;
    int16_t exercises = 0;  // counted over the five runs
    bool weakest = false;
    bool Worked() const { return exercises > 0; }
};

struct PupilFigures {
    std::string name;                     // code page 437
    std::string fileName;                 // "" for a pupil of the class list without results
    std::vector<ChapterFigure> chapters;  // as CourseChapters()
    PupilWeeks weeks;                     // from the journal
    bool HasResults() const { return !fileName.empty(); }
};

struct ChapterSummary {
    // The mean of the averages of the pupils who worked on the chapter, each
    // pupil once, taken down; 0 when nobody did.
    int16_t average = 0;
    int pupils = 0;      // pupils who did at least one exercise of it
    long exercises = 0;  // the class's exercises of it
};

struct ClassFigures {
    std::vector<PupilFigures> pupils;      // in French order
    std::vector<ChapterSummary> chapters;  // as CourseChapters()
    WeekSpan span;
    std::vector<std::vector<ChapterWeek>> chapterWeeks;  // as CourseChapters(), then per week
};

// The course's chapters as (subject, chapter), as CourseChapters() lists them.
std::vector<std::pair<int, int>> CourseChapterNumbers();

// The pupils: those with a results file, then the names of the class list
// (code page 437) and of the journal that have none, with "-" everywhere;
// each with their weeks.
ClassFigures ComputeClassFigures(const std::vector<PupilFile>& pupils,
                                 const std::vector<std::string>& classList,
                                 const WeekCounter& weeks);
// The same without a class list or a journal.
ClassFigures ComputeClassFigures(const std::vector<PupilFile>& pupils);

// The chapter's place in CourseChapters() of a pupil's weakest chapters, in
// the course's order.
std::vector<size_t> WeakestOf(const PupilFigures& pupil);

}  // namespace kamix::classview
