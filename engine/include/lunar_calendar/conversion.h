// Gregorian dates to dates of the Chinese lunar calendar and back, for the lunar years 1899-2100 (the Gregorian days
// of 1900-2100), each year's leap month and month lengths, the day in China's time, and the names of the lunar
// months and days. Standard library only: every function is pure, keeps no state between calls, allocates nothing
// (ToUtf8 apart) and may be called from any thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "lunar_calendar/export.h"

namespace lunar_calendar {

// The lunar years the calendar holds, and the Gregorian years whose days convert to lunar dates: the Gregorian year
// 1900 begins in lunar year 1899, whose earlier days come before the calendar.
inline constexpr std::int16_t FirstTableYear = 1899;
inline constexpr std::int16_t LastTableYear = 2100;
inline constexpr std::int16_t FirstSolarYear = 1900;

// A date of the lunar calendar.
struct LunarDate {
    int year = 0;       // the lunar year, which begins at the lunar New Year, not on 1 January
    int month = 0;      // 1-12
    bool leap = false;  // the leap month that follows the regular month of that number
    int day = 0;        // 1-30

    friend constexpr bool operator==(const LunarDate&, const LunarDate&) = default;
};

// The lunar date of a Gregorian day of 1900-2100; nothing for any other day and for an invalid date.
LUNAR_CALENDAR_API std::optional<LunarDate> ToLunar(std::chrono::year_month_day date) noexcept;

// Why a lunar date has no Gregorian date.
enum class ToSolarError : std::uint8_t {
    OutOfRange,       // a year outside 1899-2100, a month outside 1-12 or a day outside 1-30
    DayBeyondMonth,   // a day the month does not have: day 30 of a 29-day month
    NoSuchLeapMonth,  // a leap month the year does not have: its leap month follows another month, or it has none
};

// What ToSolarResult::value() throws where there is no date: why, as error().
class BadToSolarAccess : public std::exception {
public:
    explicit BadToSolarAccess(ToSolarError error) noexcept : error_(error) {}
    const char* what() const noexcept override {
        switch (error_) {
            case ToSolarError::OutOfRange:
                return "lunar_calendar::ToSolar: the lunar date is out of range";
            case ToSolarError::DayBeyondMonth:
                return "lunar_calendar::ToSolar: the month does not have that day";
            case ToSolarError::NoSuchLeapMonth:
                return "lunar_calendar::ToSolar: the year does not have that leap month";
        }
        return "lunar_calendar::ToSolar: no date";
    }
    ToSolarError error() const noexcept { return error_; }

private:
    ToSolarError error_;
};

// The Gregorian date of a lunar date, or why there is none; the shape of C++23's std::expected.
class ToSolarResult {
public:
    constexpr ToSolarResult(std::chrono::sys_days day) noexcept : day_(day) {}
    constexpr ToSolarResult(ToSolarError error) noexcept : error_(error) {}

    constexpr bool has_value() const noexcept { return !error_; }
    constexpr explicit operator bool() const noexcept { return has_value(); }
    // The date; an invalid date (year 0, month 0, day 0) where there is none.
    constexpr std::chrono::year_month_day operator*() const noexcept {
        return error_ ? std::chrono::year_month_day{} : std::chrono::year_month_day{day_};
    }
    // The date; throws BadToSolarAccess where there is none.
    constexpr std::chrono::year_month_day value() const {
        if (error_) throw BadToSolarAccess(*error_);
        return std::chrono::year_month_day{day_};
    }
    // The date, or otherwise where there is none.
    constexpr std::chrono::year_month_day value_or(std::chrono::year_month_day otherwise) const noexcept {
        return error_ ? otherwise : std::chrono::year_month_day{day_};
    }
    // Why there is no date; nothing where there is one.
    constexpr std::optional<ToSolarError> error() const noexcept { return error_; }

private:
    // The day as a number, which the caller turns into a date only where it needs one.
    std::chrono::sys_days day_{};
    std::optional<ToSolarError> error_;
};

// The Gregorian date of a lunar date of 1899-2100. date.leap asks for the leap month that follows the regular month
// of that number: NoSuchLeapMonth in a year whose leap month follows another month, or that has none.
LUNAR_CALENDAR_API ToSolarResult ToSolar(const LunarDate& date) noexcept;

// The regular month (1-12) that a lunar year's leap month follows (5 for 2009, 6 for 2025); nothing for a year
// without one and for a year outside 1899-2100.
LUNAR_CALENDAR_API std::optional<int> LeapMonth(int year) noexcept;

// The days of a lunar month, 29 or 30: the leap month that follows month where leap is set; nothing for a month the
// year does not have and outside 1899-2100.
LUNAR_CALENDAR_API std::optional<int> MonthLength(int year, int month, bool leap) noexcept;

// The day of a moment in China's time (UTC+8), the time the calendar's months and solar terms are counted in: today
// in the calendar is DateInChina(std::chrono::system_clock::now()).
LUNAR_CALENDAR_API std::chrono::year_month_day DateInChina(std::chrono::system_clock::time_point time) noexcept;

// The names, in UTF-16. Lunar month m (1-12) is character m - 1 of LunarMonthNames; lunar day d (1-30) the two
// characters of LunarDayNames from (d - 1) * 2, whose final space is never read. A date is written as its year, the
// leap marker in a leap month, the month's name, MonthSuffix and the day's name: 2014闰九月初一.
inline constexpr std::u16string_view LunarMonthNames = u"正二三四五六七八九十冬腊";
inline constexpr std::u16string_view MonthSuffix = u"月";
inline constexpr std::u16string_view LeapMarker = u"闰";
inline constexpr std::u16string_view LunarDayNames =
    u"初一初二初三初四初五初六初七初八初九初十十一十二十三十四十五十六十七十八十九二十廿一廿二廿三廿四廿五廿六廿七廿八"
    u"廿九三十 ";

// u"正" to u"腊" for lunar month 1-12; the empty view for any other number.
constexpr std::u16string_view LunarMonthName(int month) noexcept {
    return month >= 1 && month <= 12 ? LunarMonthNames.substr(static_cast<std::size_t>(month - 1), 1)
                                     : std::u16string_view();
}

// u"初一" to u"三十" for lunar day 1-30; the empty view for any other number.
constexpr std::u16string_view LunarDayName(int day) noexcept {
    return day >= 1 && day <= 30 ? LunarDayNames.substr(static_cast<std::size_t>(day - 1) * 2, 2)
                                 : std::u16string_view();
}

// The month a name stands for (u"九" is 9) and the day (u"十二" is 12); nothing for any other text.
LUNAR_CALENDAR_API std::optional<int> LunarMonthNumber(std::u16string_view name) noexcept;
LUNAR_CALENDAR_API std::optional<int> LunarDayNumber(std::u16string_view name) noexcept;

// A UTF-16 text in UTF-8, for output: ToUtf8(LunarMonthName(9)) is "九". A surrogate without its pair becomes U+FFFD.
LUNAR_CALENDAR_API std::string ToUtf8(std::u16string_view text);

}  // namespace lunar_calendar
