// The class over time, from its journal: for every pupil the exercises done
// in each week of the period and the last day worked, and for every chapter
// the class's exercises and their share done right, week by week. Weeks
// start on Monday, as the school's do. Pure figures: the journal's entries
// are fed in as they are read, and only the sums are kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "records/journal.h"

namespace kamix::classview {

// Days counted from 1970-01-01 (day 0, a Thursday).
long DayNumber(int year, int month, int day);
struct CalendarDay {
    int year = 1970, month = 1, day = 1;
};
CalendarDay CalendarDayOf(long number);
long MondayOf(long day);
// "2026-12-14" read; nothing for anything else (a day that does not exist
// included).
std::optional<long> ParseIsoDay(std::string_view text);
// "14/12", and "14/12/2026".
std::string ShortDay(long day);
std::string LongDay(long day);

// The weeks a report covers: by default the week of its day and the three
// before; from a given day, the weeks from that day's to the report's. Only
// entries from `from` to `to` count.
struct WeekSpan {
    long from = 0, to = 0;  // days, both counted
    long firstMonday = 0;   // of the first week shown
    int weeks = 0;
    static constexpr int kDefaultWeeks = 4;
    static WeekSpan Of(long today, std::optional<long> since);
    // The week of a day, from 0; -1 outside the span.
    int WeekOf(long day) const;
    long MondayOfWeek(int week) const { return firstMonday + 7L * week; }
};

struct PupilWeeks {
    std::vector<int> exercises;  // one per week of the span
    long lastDay = -1;           // the last day worked in the span; -1 none
    bool NothingThisWeek() const { return exercises.empty() || exercises.back() == 0; }
};

struct ChapterWeek {
    int exercises = 0, right = 0;
    // The share done right, in whole tenths taken down, as the results
    // count a run.
    int Tenths() const { return exercises == 0 ? 0 : 10 * right / exercises; }
};

// The pupil a journal line belongs to: the results file's base its name
// gives, in capitals (the program finds a file whatever its case).
std::string PupilKey(std::string_view cp437Name);

class WeekCounter {
public:
    // `chapters`: the course's chapters as (subject, chapter), in the
    // order the reports list them.
    WeekCounter(WeekSpan span, std::vector<std::pair<int, int>> chapters);
    void Add(const JournalEntry& entry);

    const WeekSpan& Span() const { return span_; }
    // A pupil's weeks; all zero for a pupil the journal does not name.
    PupilWeeks Of(const std::string& key) const;
    // The pupils the journal names, with a name each (code page 437, the
    // name of their last line), in no order.
    std::vector<std::pair<std::string, std::string>> Named() const;
    // Per chapter of the course, per week.
    const std::vector<std::vector<ChapterWeek>>& Chapters() const { return chapters_; }
    long Entries() const { return entries_; }

private:
    struct Pupil {
        std::string name;
        PupilWeeks weeks;
    };
    WeekSpan span_;
    std::vector<std::pair<int, int>> course_;
    std::unordered_map<std::string, Pupil> pupils_;
    std::vector<std::vector<ChapterWeek>> chapters_;
    long entries_ = 0;
};

}  // namespace kamix::classview
