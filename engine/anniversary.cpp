// Lunar anniversaries over the conversions.
#include "lunar_calendar/anniversary.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "lunar_calendar_detail.h"

namespace lunar_calendar {

using std::chrono::sys_days;
using std::chrono::year_month_day;

std::optional<year_month_day> AnniversaryIn(int lunarYear, const LunarDate& date) noexcept {
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > detail::MaxLunarMonthDays) {
        return std::nullopt;
    }
    const bool leap = date.leap && LeapMonth(lunarYear) == date.month;
    const auto length = MonthLength(lunarYear, date.month, leap);
    if (!length) return std::nullopt;  // a year outside the calendar
    return *ToSolar({lunarYear, date.month, leap, std::min(date.day, *length)});
}

std::optional<year_month_day> NextAnniversary(const LunarDate& date, year_month_day from) noexcept {
    // Before lunar 1899 began, an anniversary in a year the calendar does not hold might come first.
    constexpr sys_days CalendarStart{std::chrono::days{detail::TableLayouts.front().newYear}};
    if (!from.ok() || sys_days{from} < CalendarStart) return std::nullopt;
    // The day lies in the lunar year that began in its Gregorian year or in the one before, whose anniversary may be
    // past; the next year's is not.
    const int gregorianYear = static_cast<int>(from.year());
    const int last = std::min(gregorianYear + 1, static_cast<int>(LastTableYear));
    for (int year = std::max(gregorianYear - 1, static_cast<int>(FirstTableYear)); year <= last; ++year) {
        const auto anniversary = AnniversaryIn(year, date);
        if (!anniversary) return std::nullopt;  // no such month or day
        if (sys_days{*anniversary} >= sys_days{from}) return anniversary;
    }
    return std::nullopt;
}

}  // namespace lunar_calendar
