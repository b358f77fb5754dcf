// The window's design over the calendar library: the functions on texts its boxes hold (ReadSolarDate,
// SolarToLunar, LunarToSolar), the tables of the Gregorian months its month list shows, the year entry's record and
// the weekday's name. Not installed with the library: these are shaped by the window's boxes and messages (16-bit
// fields, a Chinese message through a callback, tables the program fills), and a developer calling the calendar has
// the typed API of lunar_calendar/conversion.h and lunar_calendar/almanac.h instead, which this header includes.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lunar_calendar/almanac.h"
#include "lunar_calendar/conversion.h"

namespace lunar_calendar {

// A number as the window's boxes hold one: ASCII digits after an optional sign, leading zeros allowed ("05" is 5),
// held at ±TypedNumberBound, far past every field of a date and every list ("99999999999999999999" stands past
// 2100, not for another number); none for any other text.
inline constexpr long long TypedNumberBound = 1'000'000'000'000;
std::optional<long long> ReadTypedNumber(std::u16string_view text) noexcept;

// A field of a date as typed: a typed number written without a sign ("05" is 5, "+5" is no field), 0 to
// TypedNumberBound; none for anything else.
std::optional<long long> ReadDateField(std::u16string_view text) noexcept;

// The Gregorian date three runs of ASCII digits name, as the window's solar boxes hold them ("2014", "10", "05"):
// leading zeros allowed, no sign, no other character; a year of at most 9999. Nothing for anything else and for a
// day the month does not have.
std::optional<std::chrono::year_month_day> ReadSolarDate(std::u16string_view year, std::u16string_view month,
                                                         std::u16string_view day) noexcept;

// "2014 10 24" -> u"2014闰九月初一": year, optional leap marker, month name, "月", day name. Takes exactly three
// runs of ASCII digits separated by single spaces, as ReadSolarDate reads them, for a date of 1900-2100; anything
// else gives the empty text.
std::u16string SolarToLunar(std::u16string_view solarDate) noexcept;

// The Gregorian date of a lunar date as the window's design converts one: as ToSolar, but a leap month the year does
// not have (date.leap where its leap month follows another month, or where it has none) gives the regular month of
// that number, never NoSuchLeapMonth.
ToSolarResult ToSolarByDesign(const LunarDate& date) noexcept;

using MessageSink = std::function<void(std::u16string_view message)>;

inline constexpr std::u16string_view WrongLunarDateMessage = u"输入的农历日期不正确";

// Lunar year 1899-2100, month 1-12, day 1-30 -> the Gregorian date as "yyyy/M/d" (u"2014/10/24"), or the empty text;
// leapChosen as date.leap of ToSolarByDesign. A day beyond the month's length calls showMessage with
// WrongLunarDateMessage, then gives the empty text; arguments out of range give the empty text without a message.
std::u16string LunarToSolar(std::int16_t year, std::int16_t month, std::int16_t day, bool leapChosen,
                            const MessageSink& showMessage = {}) noexcept;

// Turns one 7-character entry of the packed year table (lunar_calendar_detail.h) into its 18-character year record:
// the 12 month bits as "0"/"1", entry characters 4 and 5 unchanged, "0", and the decimal New Year number
// ("4BD0883" -> "010010111101080131"). An entry that is not 7 characters of the table's layout gives the empty text.
std::u16string DecodeYearEntry(std::u16string_view entry);

// The design's tables of the Gregorian months, indexed by month 1-12 (index 0 holds no month): the days of each in a
// common year and in a leap year, and its label in the solar month list ("1" to "12"). They hold these values from
// the start; FillCalendarTables writes them again.
extern std::array<std::int16_t, 13> MonthDays;
extern std::array<std::int16_t, 13> LeapMonthDays;
extern std::array<std::u16string, 13> MonthLabels;

void FillCalendarTables();

// Days of a Gregorian month of any year; 0 for month 0 and for any month number outside 0-12.
std::int16_t SolarMonthLength(std::int32_t year, std::int32_t month) noexcept;

// Sunday first, as std::chrono counts the week.
inline constexpr std::u16string_view WeekdayNames = u"日一二三四五六";

// u"星期一" to u"星期日" for a valid Gregorian date; the empty text for none.
std::u16string WeekdayName(std::chrono::year_month_day date);

}  // namespace lunar_calendar
