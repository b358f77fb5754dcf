// The lunar calendar engine: one packed table of the Chinese lunar years 1899-2100, the calendar's texts,
// and the conversions between Gregorian and lunar dates. Standard library only; no state between calls.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lunar_calendar {

// One entry of 7 upper-case hexadecimal digits per lunar year, 1899 first, separated by single commas.
// Entry characters 1-3: twelve month bits, month 1 first (1 = 30 days, 0 = 29 days); 4: the leap month's
// length digit ("1" = 30 days); 5: the leap month's number, "0" for none (it follows the regular month of
// that number); 6-7: the Gregorian date of the lunar New Year as the hexadecimal form of month * 100 + day.
// The entry of year y starts at character (y - 1899) * 8, counted from 0.
inline constexpr std::u16string_view LunarYearTable =
    u"AB500D2,4BD0883,4AE00DB,A5700D0,54D0581,D2600D8,D9500CC,655147D,56A00D5,9AD00CA,"  // 1899
    u"55D027A,4AE00D2,A5B0682,A4D00DA,D2500CE,D25157E,B5400D6,D6A00CB,ADA027B,95B00D3,"  // 1909
    u"49717C9,49700DC,A4B00D0,B4B0580,6A500D8,6D400CD,AB5147C,2B600D5,95700CA,52F027B,"  // 1919
    u"49700D2,6560682,D4A00D9,EA500CE,6A9157E,5AD00D6,2B600CC,86E137C,92E00D3,C8D1783,"  // 1929
    u"C9500DB,D4A00D0,D8A167F,B5500D7,56A00CD,A5B147D,25D00D5,92D00CA,D2B027A,A9500D2,"  // 1939
    u"B550781,6CA00D9,B5500CE,535157F,4DA00D6,A5B00CB,457137C,52B00D4,A9A0883,E9500DA,"  // 1949
    u"6AA00D0,AEA0680,AB500D7,4B600CD,AAE047D,A5700D5,52600CA,F260379,D9500D1,5B50782,"  // 1959
    u"56A00D9,96D00CE,4DD057F,4AD00D7,A4D00CB,D4D047B,D2500D3,D550883,B5400DA,B6A00CF,"  // 1969
    u"95A1680,95B00D8,49B00CD,A97047D,A4B00D5,B270ACA,6A500DC,6D400D1,AF40681,AB600D9,"  // 1979
    u"95700CE,4AF057F,49700D7,64B00CC,74A037B,EA500D2,6B50883,5AC00DB,AB600CF,96D0580,"  // 1989
    u"92E00D8,C9600CD,D95047C,D4A00D4,DA500C9,755027A,56A00D1,ABB0781,25D00DA,92D00CF,"  // 1999
    u"CAB057E,A9500D6,B4A00CB,BAA047B,AD500D2,55D0983,4BA00DB,A5B00D0,5171680,52B00D8,"  // 2009
    u"A9300CD,795047D,6AA00D4,AD500C9,5B5027A,4B600D2,A6E0681,A4E00D9,D2600CE,EA6057E,"  // 2019
    u"D5300D5,5AA00CB,76A037B,96D00D3,4AF0B83,4AD00DB,A4D00D0,D0B1680,D2500D7,D5200CC,"  // 2029
    u"DD4057C,B5A00D4,56D00C9,55B027A,49B00D2,A570782,A4B00D9,AA500CE,B25157E,6D200D6,"  // 2039
    u"ADA00CA,4B6137B,93700D3,49F08C9,49700DB,64B00D0,68A1680,EA500D7,6B200CC,A6C147C,"  // 2049
    u"AAE00D4,92E00CA,D2E0379,C9600D1,D550781,D4A00D9,DA500CD,5D5057E,56A00D6,A6D00CB,"  // 2059
    u"55D047B,52D00D3,A9B0883,A9500DB,B4A00CF,B6A067F,AD500D7,55A00CD,ABA047C,A5B00D4,"  // 2069
    u"52B00CA,B27037A,69300D1,7330781,6AA00D9,AD500CE,4B5157E,4B600D6,A5700CB,54E047C,"  // 2079
    u"D1600D2,E960882,D5200DA,DAA00CF,6AA167F,56D00D7,4AE00CD,A9D047D,A2D00D4,D1500C9,"  // 2089
    u"F250279,D5200D1";                                                                  // 2099

inline constexpr std::int16_t FirstTableYear = 1899;
inline constexpr std::int16_t LastTableYear = 2100;
inline constexpr std::int16_t FirstSolarYear = 1900;

inline constexpr std::u16string_view HexDigits = u"0123456789ABCDEF";
// The four-digit base-2 forms of 0 to 15, in order.
inline constexpr std::u16string_view NibbleBits = u"0000000100100011010001010110011110001001101010111100110111101111";

// Lunar month m (1-12) is character m - 1.
inline constexpr std::u16string_view LunarMonthNames = u"正二三四五六七八九十冬腊";
inline constexpr std::u16string_view MonthSuffix = u"月";
inline constexpr std::u16string_view LeapMarker = u"闰";
// Lunar day d (1-30) is the two characters from (d - 1) * 2; the final space is never read.
inline constexpr std::u16string_view LunarDayNames =
    u"初一初二初三初四初五初六初七初八初九初十十一十二十三十四十五十六十七十八十九二十廿一廿二廿三廿四廿五廿六廿七廿八"
    u"廿九三十 ";

// Indexed by Gregorian month 1-12; index 0 holds no month. They already hold their values when the program
// starts, and FillCalendarTables writes them again, so the engine answers whether or not it has run.
extern std::array<std::int16_t, 13> MonthDays;
extern std::array<std::int16_t, 13> LeapMonthDays;
extern std::array<std::u16string, 13> MonthLabels;

// Turns one 7-character entry into its 18-character year record: the 12 month bits as "0"/"1", entry
// characters 4 and 5 unchanged, "0", and the decimal New Year number ("4BD0883" -> "010010111101080131").
// An entry that is not 7 characters long or whose bits or date are no hexadecimal digits gives the empty text.
std::u16string DecodeYearEntry(std::u16string_view entry);

// Fills MonthDays, LeapMonthDays and MonthLabels.
void FillCalendarTables();

// Days of a Gregorian month; 0 for month 0 and for any month number outside 0-12.
std::int16_t SolarMonthLength(std::int32_t year, std::int32_t month) noexcept;

// "2014 10 24" -> u"2014闰九月初一": year, optional leap marker, month name, "月", day name. Takes exactly three
// runs of ASCII digits separated by single spaces, for a date of 1900-2100; anything else gives the empty text.
std::u16string SolarToLunar(std::u16string_view solarDate) noexcept;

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

using MessageSink = std::function<void(std::u16string_view message)>;

inline constexpr std::u16string_view WrongLunarDateMessage = u"输入的农历日期不正确";

// Lunar year 1899-2100, month 1-12, day 1-30 -> the Gregorian date as "yyyy/M/d" (u"2014/10/24"), or the
// empty text. leapChosen asks for the leap month after the regular month of that number, where the year has
// one. A day beyond the month's length calls showMessage with WrongLunarDateMessage, then gives the empty
// text; arguments out of range give the empty text without a message.
std::u16string LunarToSolar(std::int16_t year, std::int16_t month, std::int16_t day, bool leapChosen,
                            const MessageSink& showMessage = {}) noexcept;

namespace detail {
// SolarToLunar over another year table of the same layout, so that the paths the built-in table never takes
// (a year whose months end before the next New Year) can be exercised. Only tests call it.
std::u16string SolarToLunarWithTable(std::u16string_view yearTable, std::u16string_view solarDate) noexcept;
}  // namespace detail

}  // namespace lunar_calendar
