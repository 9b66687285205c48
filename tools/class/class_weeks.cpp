/*
 * Turns calendar dates into day numbers and back, and counts journal entries by week, per pupil
 * and per chapter. Day 0 is 1 January 1970. WeekSpan::Of fixes the period and its first Monday,
 * WeekOf turns a day into a week's index, and WeekCounter::Add uses that index in tables sized by
 * span.weeks, which Of and Named read afterwards.
 */
#include "tools/class/class_weeks.h"

#include <algorithm>
#include <cstdio>

#include "platform/text.h"
#include "records/results_file.h"

namespace kamix::classview {

// The civil calendar's days, counted in eras of 400 years (H. Hinnant's
// algorithm: exact for every Gregorian date).
long DayNumber(int year, int month, int day) {
    // The year is taken to start in March, so a leap day comes last and shifts no other month:
    // 29/02/2024 belongs to year 2023 here.
    const long y = year - (month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDay CalendarDayOf(long number) {
    const long z = number + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // The corrections take out the leap days. On an era's last day, 146096, they give 145999 / 365
    // = 399; without the last term it would be 400, outside the era.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

long MondayOf(long day) {
    // % keeps the sign in C++, so 7 is added for days before 1970: day -4, a Sunday, gives 6 and
    // the Monday -10.
    const long sinceMonday = ((day + 3) % 7 + 7) % 7;  // day 0 was a Thursday
    return day - sinceMonday;
}

std::optional<long> ParseIsoDay(std::string_view text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    const std::string s(text);
    if (s.size() != 10 || std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 ||
        s[4] != '-' || s[7] != '-') {
        return std::nullopt;
    }
    // DayNumber carries an impossible date over, so the way back exposes it: 2026-02-31 returns as
    // 3 March and is refused.
    const long n = DayNumber(y, m, d);
    const CalendarDay back = CalendarDayOf(n);
    if (back.year != y || back.month != m || back.day != d) return std::nullopt;
    return n;
}

std::string ShortDay(long day) {
    const CalendarDay c = CalendarDayOf(day);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d", c.day, c.month);
    return text;
}

std::string LongDay(long day) {
    const CalendarDay c = CalendarDayOf(day);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", c.day, c.month, c.year);
    return text;
}

WeekSpan WeekSpan::Of(long today, std::optional<long> since) {
    WeekSpan span;
    span.to = today;
    const long thisMonday = MondayOf(today);
    if (since && *since <= today) {
        span.from = *since;
        span.firstMonday = MondayOf(*since);
    } else {
        span.firstMonday = thisMonday - 7L * (kDefaultWeeks - 1);
        span.from = since ? *since : span.firstMonday;
    }
    // Both ends are Mondays, so the division is exact: from 30/11/2026 to the week of 28/12/2026
    // is 28 / 7 + 1 = 5 weeks.
    span.weeks = static_cast<int>((thisMonday - span.firstMonday) / 7 + 1);
    return span;
}

int WeekSpan::WeekOf(long day) const {
    // `from` may fall after firstMonday, so the first week can be partial; the index alone would
    // let its earlier days in.
    if (day < from || day > to) return -1;
    return static_cast<int>((day - firstMonday) / 7);
}

std::string PupilKey(std::string_view cp437Name) {
    return AsciiUpper(ResultsFileBase(cp437Name));
}

// chapters_ is sized from course_, not from the moved parameter, so course_ must stay declared
// before it.
WeekCounter::WeekCounter(WeekSpan span, std::vector<std::pair<int, int>> chapters)
    : span_(span),
      course_(std::move(chapters)),
      chapters_(course_.size(), std::vector<ChapterWeek>(static_cast<size_t>(span.weeks))) {}

void WeekCounter::Add(const JournalEntry& e) {
    const long day = DayNumber(e.year, e.month, e.day);
    const int week = span_.WeekOf(day);
    if (week < 0) return;
    ++entries_;
    Pupil& pupil = pupils_[PupilKey(e.pupil)];
    pupil.name = e.pupil;
    if (pupil.weeks.exercises.empty()) pupil.weeks.exercises.assign(span_.weeks, 0);
    ++pupil.weeks.exercises[static_cast<size_t>(week)];
    // The maximum, so entries need not come in date order.
    pupil.weeks.lastDay = std::max(pupil.weeks.lastDay, day);
    const auto at = std::find(course_.begin(), course_.end(), std::pair{e.subject, e.chapter});
    // An entry for a chapter outside the course still counts for the pupil, but in no chapter's
    // row.
    if (at == course_.end()) return;
    ChapterWeek& cell =
        chapters_[static_cast<size_t>(at - course_.begin())][static_cast<size_t>(week)];
    ++cell.exercises;
    cell.right += e.right ? 1 : 0;
}

PupilWeeks WeekCounter::Of(const std::string& key) const {
    const auto found = pupils_.find(key);
    // A pupil without entries in the span gets as many zeros as there are weeks, so table rows
    // keep equal lengths.
    if (found != pupils_.end()) return found->second.weeks;
    PupilWeeks none;
    none.exercises.assign(static_cast<size_t>(span_.weeks), 0);
    return none;
}

std::vector<std::pair<std::string, std::string>> WeekCounter::Named() const {
    std::vector<std::pair<std::string, std::string>> named;
    for (const auto& [key, pupil] : pupils_) named.emplace_back(key, pupil.name);
    return named;
}

}  // namespace kamix::classview
