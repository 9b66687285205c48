/*
 * Joins the pupils' summed results, the class list and the journal's week counts into the figures
 * that the reports print. ComputeClassFigures first takes the pupils with a results file, then
 * adds names from the list and the journal whose key is still unused, sorts them all and sums up
 * each chapter over them. One set of keys, shared by these steps, keeps a pupil from appearing
 * twice and a journal count from being added twice. Every per-chapter vector follows the order of
 * CourseChapters(), so one index serves them all.
 */
#include "tools/class/class_figures.h"

#include <algorithm>
#include <unordered_set>

#include "platform/text.h"
#include "records/class_list.h"
#include "records/subjects.h"
#include "report/chart.h"
#include "tools/check/course.h"

namespace kamix::classview {
namespace {

// "ANNE.BIL" gives "ANNE".
std::string FileBase(const std::string& fileName) {
    return fileName.substr(0, fileName.rfind('.'));
}

ChapterFigure FigureOf(const ResultSums& sums, int row) {
    const ChapterRuns& runs = sums[static_cast<size_t>(row)];
    return {runs.average, runs.exercises, false};
}

// With averages 6, 4, 6, 2 over 4, 3, 9, 2 exercises, the last chapter has too few exercises to
// count; the second and third are marked, since 9 exercises put the third before the first.
void MarkWeakest(std::vector<ChapterFigure>& chapters) {
    std::vector<size_t> candidates;
    for (size_t i = 0; i < chapters.size(); ++i) {
        if (chapters[i].exercises >= kWeakestMinExercises && chapters[i].average < 10) {
            candidates.push_back(i);
        }
    }
    // Candidates enter in course order, and the stable sort keeps that order when both average and
    // exercises are equal.
    std::stable_sort(candidates.begin(), candidates.end(), [&](size_t a, size_t b) {
        if (chapters[a].average != chapters[b].average) {
            return chapters[a].average < chapters[b].average;
        }
        return chapters[a].exercises > chapters[b].exercises;
    });
    const size_t marked = std::min<size_t>(candidates.size(), kWeakestPerPupil);
    for (size_t k = 0; k < marked; ++k) chapters[candidates[k]].weakest = true;
}

// The keys the journal may name a pupil of a results file by: the file's
// own, and those of each name that leads to it.
std::vector<std::string> KeysOf(const PupilFile& file) {
    std::vector<std::string> keys = {AsciiUpper(FileBase(file.fileName))};
    const std::string& names = file.name;
    // "ANNE / ANNA" is cut at 4, then resumes at 7, past the three-character separator. After the
    // last name, `at` ends beyond the size and stops the loop.
    for (size_t at = 0, next = 0; at <= names.size(); at = next + 3) {
        next = names.find(" / ", at);
        if (next == std::string::npos) next = names.size();
        keys.push_back(PupilKey(names.substr(at, next - at)));
    }
    return keys;
}

// Weeks are added place by place, the shorter list being padded with zeros first; the later of the
// two last days is kept.
void AddWeeks(PupilWeeks& into, const PupilWeeks& more) {
    if (into.exercises.size() < more.exercises.size()) {
        into.exercises.resize(more.exercises.size(), 0);
    }
    for (size_t w = 0; w < more.exercises.size(); ++w) into.exercises[w] += more.exercises[w];
    into.lastDay = std::max(into.lastDay, more.lastDay);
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

std::vector<std::pair<int, int>> CourseChapterNumbers() {
    std::vector<std::pair<int, int>> numbers;
    for (const CourseChapter& c : CourseChapters()) numbers.emplace_back(c.subject, c.chapter);
    return numbers;
}

ClassFigures ComputeClassFigures(const std::vector<PupilFile>& pupils,
                                 const std::vector<std::string>& classList,
                                 const WeekCounter& weeks) {
    const auto& course = CourseChapters();
    ClassFigures figures;
    std::unordered_set<std::string> keys;
    for (const PupilFile& file : pupils) {
        PupilFigures pupil{file.name, file.fileName, {}, {}};
        for (const CourseChapter& c : course) {
            pupil.chapters.push_back(FigureOf(file.sums, ResultRow(c.subject, c.chapter)));
        }
        MarkWeakest(pupil.chapters);
        std::vector<std::string> own = KeysOf(file);
        for (const std::string& key : own) {
            // A file's base and its pupil's name often give the same key, and two files may share
            // one: only the first use of a key brings its weeks.
            if (keys.insert(key).second) AddWeeks(pupil.weeks, weeks.Of(key));
        }
        figures.pupils.push_back(std::move(pupil));
    }
    // The class list's spelling names a pupil whose file alone named them.
    for (const std::string& name : classList) {
        // Only a name still equal to the file's base is replaced. This comes before the sort,
        // which goes by the final name.
        for (PupilFigures& pupil : figures.pupils) {
            if (SameIgnoringCase(pupil.name, FileBase(pupil.fileName)) &&
                PupilKey(name) == AsciiUpper(FileBase(pupil.fileName))) {
                pupil.name = name;
            }
        }
    }
    auto addWithout = [&](const std::string& name) {
        const std::string key = PupilKey(name);
        if (!keys.insert(key).second) return;
        // Blank figures for every chapter, because the summary below indexes each pupil by course
        // position.
        PupilFigures pupil{name, "", std::vector<ChapterFigure>(course.size()), {}};
        AddWeeks(pupil.weeks, weeks.Of(key));
        figures.pupils.push_back(std::move(pupil));
    };
    for (const std::string& name : classList) addWithout(name);
    auto named = weeks.Named();
    // Sorted by key, so that the outcome does not depend on the order in which the counter gives
    // the names.
    std::sort(named.begin(), named.end());
    for (const auto& [key, name] : named) addWithout(name);
    std::stable_sort(
        figures.pupils.begin(), figures.pupils.end(),
        [](const PupilFigures& a, const PupilFigures& b) { return FrenchLess(a.name, b.name); });
    figures.span = weeks.Span();
    figures.chapterWeeks = weeks.Chapters();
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
        // Whole division takes the mean down: averages 7, 8 and 8 give 23 / 3 = 7. The test avoids
        // dividing by zero.
        summary.average = static_cast<int16_t>(summary.pupils == 0 ? 0 : sum / summary.pupils);
        figures.chapters.push_back(summary);
    }
    return figures;
}

ClassFigures ComputeClassFigures(const std::vector<PupilFile>& pupils) {
    // The counter gets no journal entries, but is built on the course's numbers so that its
    // chapters line up.
    return ComputeClassFigures(pupils, {},
                               WeekCounter(WeekSpan::Of(0, std::nullopt), CourseChapterNumbers()));
}

std::vector<size_t> WeakestOf(const PupilFigures& pupil) {
    std::vector<size_t> weakest;
    for (size_t i = 0; i < pupil.chapters.size(); ++i) {
        if (pupil.chapters[i].weakest) weakest.push_back(i);
    }
    return weakest;
}

}  // namespace kamix::classview
