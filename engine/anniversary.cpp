// Lunar anniversaries over the table of year layouts.
#include "lunar_calendar/anniversary.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "lunar_calendar_detail.h"

namespace lunar_calendar {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr bool InMonthAndDayRange(const LunarDate& date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= detail::MaxLunarMonthDays;
}

// The anniversary's day in a lunar year of the table, as a day number; the date's month and day are in range.
constexpr int AnniversaryDay(int lunarYear, const LunarDate& date) {
    const detail::YearLayout& layout = detail::TableLayouts[static_cast<std::size_t>(lunarYear - FirstTableYear)];
    // The regular month always exists; the leap month where the year's follows the same month.
    const bool leap = date.leap && layout.leapMonth == date.month;
    const std::size_t position = detail::MonthPosition(layout, date.month, leap);
    return layout.newYear + layout.monthStart[position] + std::min(date.day, layout.MonthLength(position)) - 1;
}

}  // namespace

std::optional<year_month_day> AnniversaryIn(int lunarYear, const LunarDate& date) noexcept {
    if (!InMonthAndDayRange(date) || lunarYear < FirstTableYear || lunarYear > LastTableYear) return std::nullopt;
    return year_month_day{sys_days{days{AnniversaryDay(lunarYear, date)}}};
}

std::optional<year_month_day> NextAnniversary(const LunarDate& date, year_month_day from) noexcept {
    // Before lunar 1899 began, an anniversary in a year the calendar does not hold might come first.
    if (!InMonthAndDayRange(date) || !from.ok()) return std::nullopt;
    const int start = sys_days{from}.time_since_epoch().count();
    if (start < detail::TableLayouts.front().newYear) return std::nullopt;
    // The day lies in the lunar year that began in its Gregorian year or in the one before, whose anniversary may be
    // past; the next year's is not.
    const int gregorianYear = static_cast<int>(from.year());
    const int last = std::min(gregorianYear + 1, static_cast<int>(LastTableYear));
    for (int year = std::max(gregorianYear - 1, static_cast<int>(FirstTableYear)); year <= last; ++year) {
        const int day = AnniversaryDay(year, date);
        if (day >= start) return year_month_day{sys_days{days{day}}};
    }
    return std::nullopt;
}

}  // namespace lunar_calendar
