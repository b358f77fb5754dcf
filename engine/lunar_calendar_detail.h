// The engine's internals: the packed table of the lunar years 1899-2100, its reader, and the conversions over the
// table of year layouts decoded from it. The engine decodes its table with this code while it is compiled; a test
// that needs another table (one with a year made a day short) feeds it to the same code at run time.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "lunar_calendar/conversion.h"

namespace lunar_calendar::detail {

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

inline constexpr std::size_t EntryLength = 7;
inline constexpr std::size_t EntryStride = EntryLength + 1;  // the entry and its comma
inline constexpr int YearCount = LastTableYear - FirstTableYear + 1;
inline constexpr int MaxLunarMonthDays = 30;

inline constexpr std::u16string_view HexDigits = u"0123456789ABCDEF";

// The value of each ASCII character as a hexadecimal digit, -1 for none; lower case reads like upper case.
inline constexpr std::array<std::int8_t, 128> HexValues = [] {
    std::array<std::int8_t, 128> values{};
    values.fill(-1);
    for (std::size_t digit = 0; digit < HexDigits.size(); ++digit) {
        values[HexDigits[digit]] = static_cast<std::int8_t>(digit);
        if (digit >= 10) values[HexDigits[digit] - u'A' + u'a'] = static_cast<std::int8_t>(digit);
    }
    return values;
}();

constexpr int HexValue(char16_t c) {
    return c < HexValues.size() ? HexValues[c] : -1;
}

// One entry of the year table, unpacked.
struct YearInfo {
    std::uint16_t monthBits = 0;  // bit 11 is month 1, bit 0 month 12; a set bit means 30 days
    std::int16_t leapMonth = 0;   // the regular month the leap month follows; 0 for none
    std::int16_t leapMonthDays = 0;
    std::int16_t newYearMonth = 0;  // the Gregorian date of day 1 of month 1
    std::int16_t newYearDay = 0;

    constexpr int RegularMonthDays(int month) const { return 29 + ((monthBits >> (12 - month)) & 1); }
};

// The reader of an entry: nothing for an entry that is not 7 characters of the layout.
constexpr std::optional<YearInfo> ReadYearEntry(std::u16string_view entry) {
    if (entry.size() != EntryLength) return std::nullopt;
    int bits = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const int nibble = HexValue(entry[i]);
        if (nibble < 0) return std::nullopt;
        bits = bits * 16 + nibble;
    }
    const int leapLengthDigit = HexValue(entry[3]);
    const int leapMonth = HexValue(entry[4]);
    const int high = HexValue(entry[5]);
    const int low = HexValue(entry[6]);
    if (leapLengthDigit < 0 || leapLengthDigit > 1 || leapMonth < 0 || leapMonth > 12 || high < 0 || low < 0) {
        return std::nullopt;
    }
    const int newYear = high * 16 + low;  // month * 100 + day
    const int month = newYear / 100;
    const int day = newYear % 100;
    if (month < 1 || month > 2 || day < 1 || day > (month == 1 ? 31 : 29)) return std::nullopt;
    return YearInfo{static_cast<std::uint16_t>(bits), static_cast<std::int16_t>(leapMonth),
                    static_cast<std::int16_t>(29 + leapLengthDigit), static_cast<std::int16_t>(month),
                    static_cast<std::int16_t>(day)};
}

// One lunar year as the conversions use it: its New Year as a day number and where each month begins, in calendar
// order with the leap month right after the regular month it follows.
struct YearLayout {
    std::int32_t newYear = 0;    // days since 1970-01-01
    std::uint8_t leapMonth = 0;  // the regular month the leap month follows; 0 for none
    std::uint8_t monthCount = 0;
    // Day of the year (0 = New Year's day) on which the month at each position begins;
    // monthStart[monthCount] is the length of the year.
    std::array<std::uint16_t, 14> monthStart{};

    constexpr int MonthLength(std::size_t position) const { return monthStart[position + 1] - monthStart[position]; }
};

using YearLayouts = std::array<YearLayout, YearCount>;

// A whole year table of the packed layout, decoded; nothing where it is not 202 entries of that layout.
constexpr std::optional<YearLayouts> DecodeYearTable(std::u16string_view table) {
    if (table.size() != YearCount * EntryStride - 1) return std::nullopt;
    YearLayouts layouts{};
    for (int k = 0; k < YearCount; ++k) {
        const auto start = static_cast<std::size_t>(k) * EntryStride;
        if (k + 1 < YearCount && table[start + EntryLength] != u',') return std::nullopt;
        const auto info = ReadYearEntry(table.substr(start, EntryLength));
        if (!info) return std::nullopt;
        YearLayout& layout = layouts[static_cast<std::size_t>(k)];
        layout.newYear =
            std::chrono::sys_days{std::chrono::year{FirstTableYear + k} / info->newYearMonth / info->newYearDay}
                .time_since_epoch()
                .count();
        layout.leapMonth = static_cast<std::uint8_t>(info->leapMonth);
        std::size_t position = 0;
        for (int month = 1; month <= 12; ++month) {
            layout.monthStart[position + 1] =
                static_cast<std::uint16_t>(layout.monthStart[position] + info->RegularMonthDays(month));
            ++position;
            if (month == info->leapMonth) {
                layout.monthStart[position + 1] =
                    static_cast<std::uint16_t>(layout.monthStart[position] + info->leapMonthDays);
                ++position;
            }
        }
        layout.monthCount = static_cast<std::uint8_t>(position);
    }
    return layouts;
}

// The built-in table, decoded once while the program is compiled.
inline constexpr std::optional<YearLayouts> DecodedTable = DecodeYearTable(LunarYearTable);
static_assert(DecodedTable.has_value(), "every entry of the year table must be readable");
inline constexpr const YearLayouts& TableLayouts = *DecodedTable;

// ToLunar over a table of year layouts. The day belongs to the lunar year that begins in its own Gregorian year or to
// the one before; a day after that year's months and before the next New Year (only a damaged table has one) is no
// lunar date.
constexpr std::optional<LunarDate> ToLunar(const YearLayouts& layouts, std::chrono::year_month_day date) noexcept {
    if (!date.ok()) return std::nullopt;
    const int gregorianYear = static_cast<int>(date.year());
    if (gregorianYear < FirstSolarYear || gregorianYear > LastTableYear) return std::nullopt;
    auto index = static_cast<std::size_t>(gregorianYear - FirstTableYear);  // at least 1
    const int dayNumber = std::chrono::sys_days{date}.time_since_epoch().count();
    if (dayNumber < layouts[index].newYear) --index;
    const YearLayout& layout = layouts[index];
    const int dayOfYear = dayNumber - layout.newYear;
    if (dayOfYear < 0 || dayOfYear >= layout.monthStart[layout.monthCount]) return std::nullopt;
    // Every month has 29 or 30 days, so month p starts between day 29p and 30p: the day lies in the month at
    // dayOfYear / 30 or in the next one.
    auto position = static_cast<std::size_t>(dayOfYear / 30);
    if (position + 1 < layout.monthCount && dayOfYear >= layout.monthStart[position + 1]) ++position;
    const std::size_t leap = layout.leapMonth;
    const bool inLeapMonth = leap > 0 && position == leap;
    const auto month = static_cast<int>(leap > 0 && position >= leap ? position : position + 1);
    return LunarDate{FirstTableYear + static_cast<int>(index), month, inLeapMonth,
                     dayOfYear - layout.monthStart[position] + 1};
}

// Whether a lunar year has the month: every regular month, and the leap month that follows its leap month's number.
constexpr bool HasMonth(const YearLayout& layout, int month, bool leap) noexcept {
    return !leap || layout.leapMonth == month;
}

// Where a month of a lunar year that has it stands among its months (the leap month right after the regular month it
// follows). month is 1-12.
constexpr std::size_t MonthPosition(const YearLayout& layout, int month, bool leap) noexcept {
    const int leapMonth = layout.leapMonth;
    // A leap month that follows an earlier month stands before this one.
    return static_cast<std::size_t>(month - 1 + (leapMonth > 0 && (month > leapMonth || leap)));
}

// ToSolar over a table of year layouts: a lookup and an addition.
constexpr ToSolarResult ToSolar(const YearLayouts& layouts, const LunarDate& date) noexcept {
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > MaxLunarMonthDays) {
        return ToSolarError::OutOfRange;
    }
    if (date.year < FirstTableYear || date.year > LastTableYear) return ToSolarError::OutOfRange;
    const YearLayout& layout = layouts[static_cast<std::size_t>(date.year - FirstTableYear)];
    if (!HasMonth(layout, date.month, date.leap)) return ToSolarError::NoSuchLeapMonth;
    const std::size_t position = MonthPosition(layout, date.month, date.leap);
    if (date.day > layout.MonthLength(position)) return ToSolarError::DayBeyondMonth;
    return std::chrono::sys_days{std::chrono::days{layout.newYear + layout.monthStart[position] + date.day - 1}};
}

// SolarToLunar (lunar_calendar.h) over another year table: the same reading, the same conversion over the table
// decoded by the same code, the same text. Only tests call it.
std::u16string SolarToLunarWithTable(std::u16string_view yearTable, std::u16string_view solarDate) noexcept;

}  // namespace lunar_calendar::detail
