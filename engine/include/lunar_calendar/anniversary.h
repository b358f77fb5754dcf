// Lunar anniversaries, birthdays and memorial days: the Gregorian day on which a lunar month and day come round in a
// given lunar year, or next.
#pragma once

#include <chrono>
#include <optional>

#include "lunar_calendar/conversion.h"
#include "lunar_calendar/export.h"

namespace lunar_calendar {

// The Gregorian day of date's month and day in lunar year lunarYear of 1899-2100 (date.year is not read): the leap
// month where date is in one and that year's leap month follows the same month, otherwise the regular month of that
// number; the month's last day where the month is shorter (三十 in a 29-day month is 廿九). Nothing outside those
// years and for a month outside 1-12 or a day outside 1-30.
LUNAR_CALENDAR_API std::optional<std::chrono::year_month_day> AnniversaryIn(int lunarYear,
                                                                            const LunarDate& date) noexcept;

// The first Gregorian day on or after from that is date's anniversary as AnniversaryIn gives it; nothing where the
// calendar holds none (from after the last one of lunar 2100, or before lunar 1899 began) and for an invalid date.
LUNAR_CALENDAR_API std::optional<std::chrono::year_month_day> NextAnniversary(
    const LunarDate& date, std::chrono::year_month_day from) noexcept;

}  // namespace lunar_calendar
