// The class overview's figures and its reading of a class folder.
#include <gtest/gtest.h>

#include "platform/memory_store.h"
#include "records/results_file.h"
#include "tests/harness.h"
#include "tools/class/class_figures.h"
#include "tools/class/class_folder.h"

namespace kamix {
namespace {

using classview::ChapterFigure;
using classview::ComputeClassFigures;
using classview::CourseChapters;
using classview::PupilFile;

// The place in CourseChapters() of a chapter.
size_t Place(int subject, int chapter) {
    const auto& course = CourseChapters();
    for (size_t i = 0; i < course.size(); ++i) {
        if (course[i].subject == subject && course[i].chapter == chapter) return i;
    }
    ADD_FAILURE() << "no chapter " << subject << "." << chapter;
    return 0;
}

struct RunResult {
    int column, subject, chapter;
    int16_t score, attempts;
};

ResultTable TableOf(const std::vector<RunResult>& runs) {
    ResultTable table;
    for (const RunResult& r : runs) {
        table.Scores[0][r.column] = 1;
        table.Scores[ResultRow(r.subject, r.chapter)][r.column] = r.score;
        table.Attempts[ResultRow(r.subject, r.chapter)][r.column] = r.attempts;
    }
    return table;
}

PupilFile Pupil(const std::string& name, const std::vector<RunResult>& runs) {
    return {name + ".BIL", name, classview::SumsOf(TableOf(runs))};
}

TEST(ClassFigures, ChapterAverageWeighsTheRunsByTheirAttemptsAndIsTakenDown) {
    const struct {
        std::vector<RunResult> runs;
        int16_t average, exercises;
    } cases[] = {
        {{{1, 1, 3, 7, 2}, {2, 1, 3, 8, 1}}, 7, 3},   // 22 / 3
        {{{1, 1, 3, 9, 1}, {5, 1, 3, 10, 1}}, 9, 2},  // 19 / 2: the oldest and the newest run
        {{{3, 1, 3, 0, 4}}, 0, 4},                    // worked, all wrong
        {{}, 0, 0},                                   // not worked
        // A hand-edited file: a score beyond 10 counts as 10, negative attempts as none.
        {{{1, 1, 3, 12, 2}, {2, 1, 3, 4, -5}}, 10, 2},
    };
    for (const auto& c : cases) {
        const auto figures = ComputeClassFigures({Pupil("ANNE", c.runs)});
        const ChapterFigure& f = figures.pupils[0].chapters[Place(1, 3)];
        EXPECT_EQ(f.average, c.average);
        EXPECT_EQ(f.exercises, c.exercises);
    }
}

TEST(ClassFigures, WeakestChaptersAreTheTwoLowestWithEnoughExercisesBelowTen) {
    const auto figures =
        ComputeClassFigures(
            {Pupil("ANNE",
                   {
                       {1, 1, 1, 2, 2},   // lowest, but only 2 exercises: not marked
                       {1, 1, 2, 3, 3},   // 3 with 3 exercises
                       {1, 2, 1, 3, 6},   // 3 with 6 exercises: first of the two threes
                       {1, 3, 2, 3, 3},   // 3 with 3 exercises, later in the course than 1.2
                       {1, 1, 4, 10, 9},  // all right: never marked
                       {1, 1, 5, 6, 5},
                   })})
            .pupils[0];
    std::vector<size_t> expected = {Place(1, 2), Place(2, 1)};
    EXPECT_EQ(classview::WeakestOf(figures), expected);

    const auto allRight =
        ComputeClassFigures({Pupil("BOB", {{1, 1, 4, 10, 9}, {2, 2, 4, 10, 3}})}).pupils[0];
    EXPECT_TRUE(classview::WeakestOf(allRight).empty());
}

TEST(ClassFigures, ClassAverageCountsEachPupilWhoWorkedOnTheChapterOnce) {
    const auto figures = ComputeClassFigures({
        Pupil("ANNE", {{1, 1, 3, 9, 20}}), Pupil("BOB", {{1, 1, 3, 4, 1}}),
        Pupil("CLEO", {{1, 1, 3, 6, 2}}), Pupil("DAN", {}),  // no run at all
    });
    const classview::ChapterSummary& s = figures.chapters[Place(1, 3)];
    EXPECT_EQ(s.average, 6);  // (9 + 4 + 6) / 3 = 6.33
    EXPECT_EQ(s.pupils, 3);
    EXPECT_EQ(s.exercises, 23);
    EXPECT_EQ(figures.chapters[Place(1, 4)].pupils, 0);
}

TEST(ClassFigures, CoverEveryChapterThatCountsResults) {
    const auto& course = CourseChapters();
    ASSERT_EQ(course.size(), 22u);  // the calculator's free use counts nothing
    EXPECT_EQ(course.front().title, "A. Ecriture des nombres");
    EXPECT_EQ(course.back().subject, 3);
    EXPECT_EQ(course.back().chapter, 2);
}

std::string ResultsText(const std::vector<RunResult>& runs) {
    const ResultTable t = TableOf(runs);
    return ResultsFileText(t);
}

TEST(ClassFolder, NamesPupilsFromTheRosterAndLeavesDamagedFilesAside) {
    test::ScratchDir dir;
    dir.Write("PRENOM.DAT",
              "AURELIANNE\r\nMARIE-CHRISTINE\r\nMARIE-CHRISTELLE\r\nZOE\r\n\r\n\r\n\r\n\r\n");
    dir.Write("AURELIAN.BIL", ResultsText({{1, 1, 3, 5, 4}}));
    dir.Write("MARIE-CH.bil", ResultsText({}));  // two names share the file
    dir.Write("bastien.Bil", ResultsText({}));   // no name in the roster
    dir.Write("SHORT.BIL", "1\r\n2\r\n");
    std::string bad = ResultsText({});
    bad.replace(bad.find("0"), 1, "x");
    dir.Write("BAD.BIL", bad);
    dir.Write("AURELIAN.BAK", "kept by the program; not a results file");
    const std::string before = dir.Read("SHORT.BIL");

    const classview::FolderRead read = classview::ReadClassFolder(dir.Path());
    ASSERT_EQ(read.error, "");
    std::vector<std::pair<std::string, std::string>> pupils;
    for (const PupilFile& p : read.folder.pupils) pupils.emplace_back(p.name, p.fileName);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"AURELIANNE", "AURELIAN.BIL"},
        {"bastien", "bastien.Bil"},
        {"MARIE-CHRISTINE / MARIE-CHRISTELLE", "MARIE-CH.bil"},
    };
    EXPECT_EQ(pupils, expected);
    EXPECT_EQ(read.folder.pupils[0].sums[static_cast<size_t>(ResultRow(1, 3))].average, 5);
    ASSERT_EQ(read.folder.skipped.size(), 2u);
    EXPECT_EQ(read.folder.skipped[0].fileName, "BAD.BIL");
    EXPECT_EQ(read.folder.skipped[0].reason, "une de ses lignes n'est pas un nombre entier");
    EXPECT_EQ(read.folder.skipped[1].fileName, "SHORT.BIL");
    EXPECT_EQ(dir.Read("SHORT.BIL"), before);
}

// A name longer than eight characters has a file of its whole name; the
// eight-letter file of an earlier version is the pupil's until then, and is
// set aside as replaced once every pupil it had has a file of its own.
TEST(ClassFolder, AnEarlierEightLetterFileIsThePupilsUntilReplaced) {
    test::ScratchDir dir;
    dir.Write("PRENOM.DAT", "AURELIANNE\r\nALEXANDRE\r\nALEXANDRA\r\n\r\n\r\n\r\n\r\n\r\n");
    dir.Write("AURELIAN.BIL", ResultsText({}));
    dir.Write("AURELIANNE.BIL", ResultsText({}));
    dir.Write("ALEXANDR.BIL", ResultsText({}));
    dir.Write("ALEXANDRE.BIL", ResultsText({}));
    const classview::FolderRead read = classview::ReadClassFolder(dir.Path());
    std::vector<std::pair<std::string, std::string>> pupils;
    for (const PupilFile& p : read.folder.pupils) pupils.emplace_back(p.name, p.fileName);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ALEXANDRA", "ALEXANDR.BIL"},  // not replaced yet for her
        {"ALEXANDRE", "ALEXANDRE.BIL"},
        {"AURELIANNE", "AURELIANNE.BIL"},
    };
    EXPECT_EQ(pupils, expected);
    ASSERT_EQ(read.folder.skipped.size(), 1u);
    EXPECT_EQ(read.folder.skipped[0].fileName, "AURELIAN.BIL");
    EXPECT_EQ(read.folder.skipped[0].reason, "ancien fichier, repris dans AURELIANNE.BIL");
}

// The folder read through its store alone: a class kept in memory (as one
// on a server would be) gives the same pupils, and a folder that only looks
// like a results file is not one.
TEST(ClassFolder, IsReadFromAnyStore) {
    const auto store = std::make_shared<MemoryStore>();
    store->Put("PRENOM.DAT", "ZOE\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    store->Put("zoe.bil", ResultsText({{1, 1, 3, 7, 2}}));
    store->Put("SHORT.BIL", "1\r\n");
    store->PutFolder("DOSSIER.BIL");
    const classview::FolderRead read = classview::ReadClassFolder(FileStore(store), "CE1 B");
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.folder.className, "CE1 B");
    ASSERT_EQ(read.folder.pupils.size(), 1u);
    EXPECT_EQ(read.folder.pupils[0].name, "ZOE");
    EXPECT_EQ(read.folder.pupils[0].sums[static_cast<size_t>(ResultRow(1, 3))].average, 7);
    ASSERT_EQ(read.folder.skipped.size(), 1u);
    EXPECT_EQ(read.folder.skipped[0].fileName, "SHORT.BIL");

    const classview::FolderRead empty =
        classview::ReadClassFolder(FileStore(std::make_shared<MemoryStore>()), "vide");
    EXPECT_NE(empty.error.find("« vide » ne contient aucun fichier de résultats"),
              std::string::npos);
}

TEST(ClassFolder, SaysWhyAFolderCannotBeUsed) {
    test::ScratchDir dir;
    dir.Write("TXT.DAT", "not results\r\n");
    const auto missing = dir.Path() / "nowhere";
    const auto file = dir.Path() / "TXT.DAT";
    const struct {
        std::filesystem::path path;
        std::string error;
    } cases[] = {
        {missing, "le dossier « " + missing.string() + " » n'existe pas."},
        {file, "« " + file.string() + " » n'est pas un dossier : donnez le dossier de la classe."},
        {dir.Path(), "le dossier « " + dir.Path().string() +
                         " » ne contient aucun fichier de résultats d'élève (NOM.BIL) : est-ce "
                         "bien le dossier de la classe ? « kamix --dossier » donne son chemin."},
    };
    for (const auto& c : cases) EXPECT_EQ(classview::ReadClassFolder(c.path).error, c.error);
}

}  // namespace
}  // namespace kamix

namespace kamix::classview {
namespace {

long Day(const char* iso) {
    return *ParseIsoDay(iso);
}

TEST(ClassWeeks, DaysAndWeeksAsTheSchoolCountsThem) {
    EXPECT_EQ(DayNumber(1970, 1, 1), 0);
    EXPECT_EQ(ShortDay(Day("2026-12-14")), "14/12");
    EXPECT_EQ(LongDay(Day("2024-02-29")), "29/02/2024");
    for (const char* bad : {"2026-02-29", "2026-13-01", "2026-1-01", "14/12/2026", ""}) {
        EXPECT_FALSE(ParseIsoDay(bad)) << bad;
    }
    struct Case {
        const char *today, *since, *firstMonday;
        int weeks;
    };
    const Case cases[] = {
        {"2026-12-18", nullptr, "2026-11-23", 4},       // a Friday: its week and three before
        {"2026-12-20", nullptr, "2026-11-23", 4},       // a Sunday ends its week
        {"2026-12-21", nullptr, "2026-11-30", 4},       // a Monday starts one
        {"2026-12-18", "2026-12-01", "2026-11-30", 3},  // from a Tuesday: its week
        {"2027-01-05", "2026-12-20", "2026-12-14", 4},  // across the year's end
        {"2026-12-18", "2026-12-18", "2026-12-14", 1},
    };
    for (const Case& c : cases) {
        const WeekSpan span =
            WeekSpan::Of(Day(c.today), c.since ? std::optional<long>(Day(c.since)) : std::nullopt);
        EXPECT_EQ(span.firstMonday, Day(c.firstMonday)) << c.today;
        EXPECT_EQ(span.weeks, c.weeks) << c.today;
    }
    const WeekSpan since = WeekSpan::Of(Day("2026-12-18"), Day("2026-12-01"));
    EXPECT_EQ(since.WeekOf(Day("2026-11-30")), -1);  // before the day asked for
    EXPECT_EQ(since.WeekOf(Day("2026-12-01")), 0);
    EXPECT_EQ(since.WeekOf(Day("2026-12-19")), -1);  // after the report's day
}

}  // namespace
}  // namespace kamix::classview
