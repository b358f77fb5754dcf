// A lunar date as text and back: u"2014年闰九月初一", written in UTF-16 as the names of conversion.h are, or in UTF-8
// to a stream.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "lunar_calendar/conversion.h"
#include "lunar_calendar/export.h"

namespace lunar_calendar {

inline constexpr std::u16string_view YearSuffix = u"年";

// The date as text: the year's digits, 年, 闰 in a leap month, the month's name, 月 and the day's name
// (u"2014年闰九月初一" for {2014, 9, true, 1}); the empty text for a month or a day that has no name.
LUNAR_CALENDAR_API std::u16string ToText(const LunarDate& date);

// Writes ToText(date) in UTF-8: std::cout << date prints 2014年闰九月初一.
LUNAR_CALENDAR_API std::ostream& operator<<(std::ostream& out, const LunarDate& date);

// The lunar date a text names, as ToText writes it, and also without 年 (u"2014闰九月初一"), after u"农历", with the
// months 正, 冬 and 腊 written 一, 十一 and 十二 (u"十二月") and the days 廿一 to 廿九 written 二十一 to 二十九; the
// year is ASCII digits without a leading zero, with a "-" before them for a negative year. Nothing for any other text.
// It reads the text's shape only: whether the year has that month and the month that day is ToSolar's to say.
LUNAR_CALENDAR_API std::optional<LunarDate> ParseLunarDate(std::u16string_view text) noexcept;

}  // namespace lunar_calendar
