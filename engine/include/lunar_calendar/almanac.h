// The almanac of the Chinese calendar: the solar terms (节气) of the Gregorian years 1900-2100, the festivals of the
// lunar year, and a lunar year's stem and branch (干支) and animal (生肖). Names are UTF-16, as in conversion.h.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lunar_calendar/conversion.h"
#include "lunar_calendar/export.h"

namespace lunar_calendar {

// The 24 solar terms, in the order in which they fall in a Gregorian year, 小寒 first: term t is the two characters
// from t * 2. Gregorian month m holds terms 2m - 2 and 2m - 1, in every year of 1900-2100.
inline constexpr std::u16string_view SolarTermNames =
    u"小寒大寒立春雨水惊蛰春分清明谷雨立夏小满芒种夏至小暑大暑立秋处暑白露秋分寒露霜降立冬小雪大雪冬至";

// The name of the solar term that falls on a Gregorian day of 1900-2100 in China's time, UTC+8 (u"冬至" for
// 2026-12-22); the empty view for a day without one, for a day outside those years and for an invalid date.
LUNAR_CALENDAR_API std::u16string_view SolarTermName(std::chrono::year_month_day date) noexcept;

// The Gregorian day of solar term index (0 = 小寒 ... 23 = 冬至, the order of SolarTermNames) in a Gregorian year of
// 1900-2100, in China's time (2026-12-22 for 冬至 of 2026, index 23); nothing for any other year or index.
LUNAR_CALENDAR_API std::optional<std::chrono::year_month_day> SolarTermDate(int year, int index) noexcept;

// The festival of a lunar date of 1899-2100 (u"中秋节" for {2026, 8, false, 15}): 春节, 元宵节, 龙抬头, 端午节,
// 七夕节, 中元节, 中秋节, 重阳节, 腊八节, 小年 and 除夕 (the last day of 腊月, 廿九 or 三十). The empty view for every
// other date, for any day of a leap month, for a day the month does not have and outside those years.
LUNAR_CALENDAR_API std::u16string_view LunarFestivalName(const LunarDate& date) noexcept;

// The sexagenary cycle. 1984 was the lunar year 甲子, the first of a cycle, and a year of the rat.
inline constexpr std::u16string_view HeavenlyStems = u"甲乙丙丁戊己庚辛壬癸";
inline constexpr std::u16string_view EarthlyBranches = u"子丑寅卯辰巳午未申酉戌亥";
inline constexpr std::u16string_view ZodiacAnimals = u"鼠牛虎兔龙蛇马羊猴鸡狗猪";

// The stem and branch of a lunar year of 1899-2100 (u"丙午" for 2026); the empty text for any other year. The year
// is the lunar year: it changes at the lunar New Year, not on 1 January.
LUNAR_CALENDAR_API std::u16string LunarYearName(std::int32_t lunarYear);

// The animal of a lunar year of 1899-2100 (u"马" for 2026); the empty text for any other year.
LUNAR_CALENDAR_API std::u16string ZodiacAnimal(std::int32_t lunarYear);

}  // namespace lunar_calendar
