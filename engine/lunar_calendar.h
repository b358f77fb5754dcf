// The lunar calendar engine: the Chinese lunar years 1899-2100, the conversions between Gregorian and lunar dates,
// the calendar's texts and the tips' look-ups. Standard library only; no state between calls.
//
// The typed conversions come first: ToLunar and ToSolar, over a table of the years decoded while the program is
// compiled. The design's functions on texts (SolarToLunar, LunarToSolar, DecodeYearEntry, FillCalendarTables, ...)
// follow, each a thin layer over them. The packed year table and its readers are in lunar_calendar_detail.h.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lunar_calendar {

// The lunar years of the table, and the Gregorian years whose days convert to lunar dates.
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
std::optional<LunarDate> ToLunar(std::chrono::year_month_day date) noexcept;

// Why a lunar date has no Gregorian date.
enum class ToSolarError : std::uint8_t {
    OutOfRange,      // a year outside 1899-2100, a month outside 1-12 or a day outside 1-30
    DayBeyondMonth,  // a day the month does not have: day 30 of a 29-day month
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
    // Why there is no date; nothing where there is one.
    constexpr std::optional<ToSolarError> error() const noexcept { return error_; }

private:
    // The day as a number, which the caller turns into a date only where it needs one.
    std::chrono::sys_days day_{};
    std::optional<ToSolarError> error_;
};

// The Gregorian date of a lunar date of 1899-2100. date.leap asks for the leap month after the regular month of
// that number; in a year whose leap month follows another month (or that has none) it gives the regular month, as
// the window's month box means "闰五" there.
ToSolarResult ToSolar(const LunarDate& date) noexcept;

// The Gregorian date three runs of ASCII digits name, as the window's solar boxes hold them ("2014", "10", "05"):
// leading zeros allowed, no sign, no other character; a year of at most 9999. Nothing for anything else and for a
// day the month does not have.
std::optional<std::chrono::year_month_day> ReadSolarDate(std::u16string_view year, std::u16string_view month,
                                                         std::u16string_view day) noexcept;

// The calendar's texts. Lunar month m (1-12) is character m - 1 of LunarMonthNames; lunar day d (1-30) the two
// characters of LunarDayNames from (d - 1) * 2, whose final space is never read.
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
std::optional<int> LunarMonthNumber(std::u16string_view name) noexcept;
std::optional<int> LunarDayNumber(std::u16string_view name) noexcept;

// The design's functions on texts.

// "2014 10 24" -> u"2014闰九月初一": year, optional leap marker, month name, "月", day name. Takes exactly three
// runs of ASCII digits separated by single spaces, as ReadSolarDate reads them, for a date of 1900-2100; anything
// else gives the empty text.
std::u16string SolarToLunar(std::u16string_view solarDate) noexcept;

using MessageSink = std::function<void(std::u16string_view message)>;

inline constexpr std::u16string_view WrongLunarDateMessage = u"输入的农历日期不正确";

// Lunar year 1899-2100, month 1-12, day 1-30 -> the Gregorian date as "yyyy/M/d" (u"2014/10/24"), or the empty text;
// leapChosen as date.leap of ToSolar. A day beyond the month's length calls showMessage with WrongLunarDateMessage,
// then gives the empty text; arguments out of range give the empty text without a message.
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

// The tips' look-ups.

// The sexagenary cycle and the week. 1984 was the lunar year 甲子, the first of a cycle, and a year of the rat.
inline constexpr std::u16string_view HeavenlyStems = u"甲乙丙丁戊己庚辛壬癸";
inline constexpr std::u16string_view EarthlyBranches = u"子丑寅卯辰巳午未申酉戌亥";
inline constexpr std::u16string_view ZodiacAnimals = u"鼠牛虎兔龙蛇马羊猴鸡狗猪";
// Sunday first, as std::chrono counts the week.
inline constexpr std::u16string_view WeekdayNames = u"日一二三四五六";

// The stem and branch of a lunar year of the table (u"丙午" for 2026); the empty text for any other year. The
// year is the lunar year: it changes at the lunar New Year, not on 1 January.
std::u16string LunarYearName(std::int32_t lunarYear);

// The animal of a lunar year of the table (u"马" for 2026); the empty text for any other year.
std::u16string ZodiacAnimal(std::int32_t lunarYear);

// u"星期一" to u"星期日" for a valid Gregorian date; the empty text for none.
std::u16string WeekdayName(std::chrono::year_month_day date);

// The 24 solar terms (节气), in the order in which they fall in a Gregorian year, 小寒 first: term t is the two
// characters from t * 2. Gregorian month m holds terms 2m - 2 and 2m - 1, in every year of 1900-2100.
inline constexpr std::u16string_view SolarTermNames =
    u"小寒大寒立春雨水惊蛰春分清明谷雨立夏小满芒种夏至小暑大暑立秋处暑白露秋分寒露霜降立冬小雪大雪冬至";

// The name of the solar term that falls on a Gregorian day of 1900-2100 (u"冬至" for 2026-12-22); the empty view for
// a day without one, for a day outside those years and for an invalid date.
std::u16string_view SolarTermName(std::chrono::year_month_day date) noexcept;

// The festival of a lunar date of the table, years 1899-2100 (u"中秋节" for 2026 八月十五); the empty view for
// every other date, for any day of a leap month, for a day the month does not have and outside the table.
std::u16string_view LunarFestivalName(int year, int month, int day, bool leap) noexcept;

}  // namespace lunar_calendar
