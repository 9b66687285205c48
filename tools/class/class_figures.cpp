#include "tools/class/class_figures.h"

#include <algorithm>

#include "records/subjects.h"
#include "report/chart.h"
#include "tools/check/course.h"

namespace kamix::classview {
namespace {

constexpr int kRunColumns = 5;

ChapterFigure FigureOf(const ResultTable& results, int row) {
    WeightedScore runs;
    for (int c = 1; c <= kRunColumns; ++c)
        runs.Add(results.Scores[row][c], results.Attempts[row][c]);
    return {runs.Mean(), runs.Count(), false};
}

void MarkWeakest(std::vector<ChapterFigure>& chapters) {
    std::vector<size_t> candidates;
    for (size_t i = 0; i < chapters.size(); ++i) {
        if (chapters[i].exercises >= kWeakestMinExercises && chapters[i].average < 10) {
            candidates.push_back(i);
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(), [&](size_t a, size_t b) {
        if (chapters[a].average != chapters[b].average) {
            return chapters[a].average < chapters[b].average;
        }
        return chapters[a].exercises > chapters[b].exercises;
    });
    const size_t marked = std::min<size_t>(candidates.size(), kWeakestPerPupil);
    for (size_t k = 0; k < marked; ++k) chapters[candidates[k]].weakest = true;
}

}  // namespace

const std::vector<CourseChapter>& CourseChapters() {
    static const std::vector<CourseChapter> chapters = [] {
        std::vector<CourseChapter> list;
        for (const check::ChapterFile& f : check::CourseFiles()) {
            list.push_back({f.subject, f.chapter, SubjectTableOf(f.subject).title, f.chapterTitle});
        }
        return list;
    }();
    return chapters;
}

ClassFigures ComputeClassFigures(const std::vector<PupilFile>& pupils) {
    const auto& course = CourseChapters();
    ClassFigures figures;
    for (const PupilFile& file : pupils) {
        PupilFigures pupil{file.name, file.fileName, {}};
        for (const CourseChapter& c : course) {
            pupil.chapters.push_back(FigureOf(file.results, ResultRow(c.subject, c.chapter)));
        }
        MarkWeakest(pupil.chapters);
        figures.pupils.push_back(std::move(pupil));
    }
    for (size_t i = 0; i < course.size(); ++i) {
        ChapterSummary summary;
        long sum = 0;
        for (const PupilFigures& pupil : figures.pupils) {
            const ChapterFigure& f = pupil.chapters[i];
            if (!f.Worked()) continue;
            ++summary.pupils;
            sum += f.average;
            summary.exercises += f.exercises;
        }
        summary.average = static_cast<int16_t>(summary.pupils == 0 ? 0 : sum / summary.pupils);
        figures.chapters.push_back(summary);
    }
    return figures;
}

std::vector<size_t> WeakestOf(const PupilFigures& pupil) {
    std::vector<size_t> weakest;
    for (size_t i = 0; i < pupil.chapters.size(); ++i) {
        if (pupil.chapters[i].weakest) weakest.push_back(i);
    }
    return weakest;
}

}  // namespace kamix::classview
