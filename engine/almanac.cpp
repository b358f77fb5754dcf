// The almanac over built-in tables: the solar terms, the festivals and the sexagenary cycle of the years.
#include "lunar_calendar/almanac.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "lunar_calendar_detail.h"

namespace lunar_calendar {

namespace {

// Where a lunar year of the table stands in the sixty-year cycle, counted from 甲子; none for other years.
std::optional<int> CyclePosition(std::int32_t lunarYear) {
    if (lunarYear < FirstTableYear || lunarYear > LastTableYear) return std::nullopt;
    constexpr int FirstYearOfACycle = 1984;
    return ((lunarYear - FirstYearOfACycle) % 60 + 60) % 60;
}

}  // namespace

std::u16string LunarYearName(std::int32_t lunarYear) {
    const auto position = CyclePosition(lunarYear);
    if (!position) return {};
    const auto cycle = static_cast<std::size_t>(*position);
    return {HeavenlyStems[cycle % HeavenlyStems.size()], EarthlyBranches[cycle % EarthlyBranches.size()]};
}

std::u16string ZodiacAnimal(std::int32_t lunarYear) {
    const auto position = CyclePosition(lunarYear);
    if (!position) return {};
    return std::u16string(1, ZodiacAnimals[static_cast<std::size_t>(*position) % ZodiacAnimals.size()]);
}

namespace {

// The days of the solar terms of 1900-2100 in China's time (UTC+8), as two independent ephemeris computations give
// them: a term falls on the day on which the sun's apparent ecliptic longitude reaches its multiple of 15 degrees.
// A table, not a computation in the program: 29 terms fall within five minutes of a midnight and 1951's 冬至 one
// second after one, so a solar theory (VSOP87 with nutation, aberration and delta T) would have to be right to the
// second to put them on their days; the table is right by construction, and a call is a lookup and a shift. Each term
// falls on one of four days of its month in these years, so a year is 24 two-bit offsets from each term's earliest
// day: 1,632 bytes in all. Written by scripts/solar-term-table from tests/data/solar-terms.tsv; the tests read it
// back against that list on every day.
//
// SolarTermFirstDays[t]: the earliest day of the month on which term t falls in 1900-2100.
// SolarTermTable[y - 1900]: one entry per year, 12 hexadecimal digits, one per Gregorian month, January first (the
// most significant); a month's digit is 4 * a + b, where its first term falls a days after its earliest day and its
// second term b days after its own (0x95A59A599AA5 for 1900: 小寒 on 4 + 2 = 6 January, 大寒 on 19 + 1 = 20 January).
constexpr std::array<std::uint8_t, 24> SolarTermFirstDays = {4, 19, 3, 18, 4, 19, 4, 19, 4, 20, 4, 20,
                                                             6, 22, 6, 22, 6, 22, 7, 22, 6, 21, 6, 21};
constexpr std::array<std::uint64_t, 201> SolarTermTable = {
    0x95A59A599AA5, 0xA5A6AA9AAAA9, 0xA9AAAEAAAAAA, 0xAAFAEEAEEAAA, 0xEAA59A599AA5,  // 1900
    0xA5A6AA9AAAA9, 0xA9AAAAAAAAAA, 0xAAFAEEAEEAAA, 0xEAA59A599AA5, 0xA5A6AA9AAAA9,  // 1905
    0xA9AAAAAAAAAA, 0xAAFAEEAEEAAA, 0xEAA59A599A95, 0x95A6AA9A9AA9, 0xA5A6AAAAAAAA,  // 1910
    0xAABAAEAAEAAA, 0xAAA59A599695, 0x95A69A9A9AA9, 0xA5A6AAAAAAA9, 0xAABAAEAAEAAA,  // 1915
    0xAAA59A599695, 0x95A59A9A9AA5, 0xA5A6AAAAAAA9, 0xA9AAAEAAEAAA, 0xAAA59A599695,  // 1920
    0x95A59A9A9AA5, 0xA5A6AA9AAAA9, 0xA9AAAEAAEAAA, 0xAAA59A599555, 0x95A59A599AA5,  // 1925
    0xA5A6AA9AAAA9, 0xA9AAAEAAAAAA, 0xAAA599599555, 0x95A59A599AA5, 0xA5A6AA9AAAA9,  // 1930
    0xA9AAAAAAAAAA, 0xAAA599599555, 0x95A59A599AA5, 0xA5A6AA9AAAA9, 0xA9AAAAAAAAAA,  // 1935
    0xAAA599599555, 0x95A59A599AA5, 0xA5A6AA9AAAA9, 0xA9AAAAAAAAAA, 0xAAA559599555,  // 1940
    0x95A59A599695, 0x95A6AA9A9AA9, 0xA5A6AAAAAAAA, 0xAA6559559555, 0x55A59A599695,  // 1945
    0x95A59A9A9AA9, 0xA5A6AAAAAAAA, 0xAA6559559555, 0x55A59A599695, 0x95A59A9A9AA5,  // 1950
    0xA5A6AA9AAAA9, 0xAA5559559555, 0x55A59A599695, 0x95A59A599AA5, 0xA5A6AA9AAAA9,  // 1955
    0xA95559555555, 0x55A599599555, 0x95A59A599AA5, 0xA5A6AA9AAAA9, 0xA95559555555,  // 1960
    0x55A599599555, 0x95A59A599AA5, 0xA5A6AA9AAAA9, 0xA95555555555, 0x55A599599555,  // 1965
    0x95A59A599AA5, 0xA5A6AA9AAAA9, 0xA95555555555, 0x55A559599555, 0x95A59A599AA5,  // 1970
    0xA5A6AA9A9AA9, 0xA95155555555, 0x55A559559555, 0x95A59A5996A5, 0x95A69A9A9AA9,  // 1975
    0xA95155555555, 0x55A559559555, 0x95A59A599695, 0x95A59A9A9AA9, 0xA55155455555,  // 1980
    0x556559559555, 0x55A59A599695, 0x95A59A5A9AA5, 0xA55155455554, 0x555559555555,  // 1985
    0x55A599599695, 0x95A59A599AA5, 0xA55155455554, 0x545559555555, 0x55A599599555,  // 1990
    0x95A59A599AA5, 0xA55155455554, 0x545555555555, 0x55A599599555, 0x95A59A599AA5,  // 1995
    0xA55155455554, 0x545555555555, 0x55A599599555, 0x95A59A599AA5, 0xA55155455554,  // 2000
    0x545555555555, 0x55A559559555, 0x95A59A599AA5, 0xA55155454554, 0x545155555555,  // 2005
    0x55A559559555, 0x95A59A5996A5, 0xA55145454554, 0x545155455555, 0x55A559559555,  // 2010
    0x95A59A599695, 0x955045454554, 0x505155455555, 0x556559559555, 0x55A599599695,  // 2015
    0x955045044554, 0x505155455554, 0x555559555555, 0x55A599599695, 0x955045044550,  // 2020
    0x505155455554, 0x545555555555, 0x55A599599555, 0x955045044550, 0x505155455554,  // 2025
    0x545555555555, 0x55A599599555, 0x955045044550, 0x505155455554, 0x545555555555,  // 2030
    0x55A559559555, 0x955045044550, 0x505155455554, 0x545555555555, 0x55A559559555,  // 2035
    0x955045044550, 0x505145454554, 0x545155555555, 0x55A559559555, 0x955045044150,  // 2040
    0x505045454554, 0x545155455555, 0x55A559559555, 0x955044044140, 0x405045044554,  // 2045
    0x505155455555, 0x555559555555, 0x555044044140, 0x405045044554, 0x505155455555,  // 2050
    0x555555555555, 0x555044044140, 0x405045044550, 0x505155455554, 0x555555555555,  // 2055
    0x555044044000, 0x405045044550, 0x505155455554, 0x545555555555, 0x555044044000,  // 2060
    0x405045044550, 0x505155455554, 0x545555555555, 0x555004004000, 0x405045044550,  // 2065
    0x505145454554, 0x545555555555, 0x555004004000, 0x405045044150, 0x505145454554,  // 2070
    0x545155455555, 0x555004004000, 0x405045044150, 0x505045054554, 0x545155455555,  // 2075
    0x555004004000, 0x405044044140, 0x505045044554, 0x505155455555, 0x550004000000,  // 2080
    0x005044044140, 0x405045044554, 0x505155455555, 0x550000000000, 0x005044044140,  // 2085
    0x405045044550, 0x505155455554, 0x550000000000, 0x005044044000, 0x405045044550,  // 2090
    0x505155455554, 0x540000000000, 0x005044004000, 0x405045044550, 0x505155455554,  // 2095
    0x545555555555,                                                                  // 2100
};

// The festivals of the lunar year, by lunar month and day; and the last day of 腊月, 廿九 or 三十 as the month is long.
struct LunarFestival {
    std::int8_t month, day;
    std::u16string_view name;
};
constexpr LunarFestival LunarFestivals[] = {
    {1, 1, u"春节"},    {1, 15, u"元宵节"}, {2, 2, u"龙抬头"}, {5, 5, u"端午节"},  {7, 7, u"七夕节"},
    {7, 15, u"中元节"}, {8, 15, u"中秋节"}, {9, 9, u"重阳节"}, {12, 8, u"腊八节"}, {12, 23, u"小年"},
};
constexpr std::u16string_view NewYearsEveName = u"除夕";

constexpr int SolarTermYearCount = LastTableYear - FirstSolarYear + 1;
static_assert(SolarTermTable.size() == SolarTermYearCount && SolarTermNames.size() == 2 * SolarTermFirstDays.size());

// Every entry has its 12 digits and no more, and a month's two terms stay in order within the month whatever their
// offsets (0 to 3 days).
constexpr bool SolarTermTableIsWellFormed() {
    for (const std::uint64_t entry : SolarTermTable) {
        if (entry >> 48 != 0) return false;
    }
    for (std::size_t month = 0; month < 12; ++month) {
        const int first = SolarTermFirstDays[2 * month], second = SolarTermFirstDays[2 * month + 1];
        if (first < 1 || first + 3 >= second || second + 3 > 28) return false;
    }
    return true;
}
static_assert(SolarTermTableIsWellFormed(), "every entry of the solar term table must be readable");

}  // namespace

std::u16string_view SolarTermName(std::chrono::year_month_day date) noexcept {
    if (!date.ok()) return {};
    const int year = static_cast<int>(date.year());
    if (year < FirstSolarYear || year > LastTableYear) return {};
    const auto month = static_cast<unsigned>(date.month());  // 1-12, for the date is valid
    const auto day = static_cast<unsigned>(date.day());
    const std::uint64_t entry = SolarTermTable[static_cast<std::size_t>(year - FirstSolarYear)];
    const auto digit = static_cast<unsigned>(entry >> (4 * (12 - month))) & 0xF;
    const std::size_t firstTerm = 2 * (month - 1);
    if (day == SolarTermFirstDays[firstTerm] + (digit >> 2)) return SolarTermNames.substr(firstTerm * 2, 2);
    if (day == SolarTermFirstDays[firstTerm + 1] + (digit & 3)) return SolarTermNames.substr(firstTerm * 2 + 2, 2);
    return {};
}

std::optional<std::chrono::year_month_day> SolarTermDate(int year, int index) noexcept {
    if (year < FirstSolarYear || year > LastTableYear || index < 0 || index >= 24) return std::nullopt;
    const auto term = static_cast<std::size_t>(index);
    const std::size_t month = term / 2;  // 0-11: Gregorian month month + 1 holds terms 2 * month and 2 * month + 1
    const std::uint64_t entry = SolarTermTable[static_cast<std::size_t>(year - FirstSolarYear)];
    const auto digit = static_cast<unsigned>(entry >> (4 * (11 - month))) & 0xF;
    const unsigned offset = term % 2 == 0 ? digit >> 2 : digit & 3;
    return std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month + 1)} /
           std::chrono::day{SolarTermFirstDays[term] + offset};
}

std::u16string_view LunarFestivalName(const LunarDate& date) noexcept {
    // A festival is kept on the regular month; the leap month that follows it has none.
    if (date.leap || date.month < 1 || date.month > 12 || date.day < 1 || date.year < FirstTableYear ||
        date.year > LastTableYear) {
        return {};
    }
    const detail::YearLayout& layout = detail::TableLayouts[static_cast<std::size_t>(date.year - FirstTableYear)];
    const int length = layout.MonthLength(detail::MonthPosition(layout, date.month, false));
    if (date.day > length) return {};
    // 除夕 is the last day of 腊月, 廿九 or 三十.
    if (date.month == 12 && date.day == length) return NewYearsEveName;
    for (const LunarFestival& festival : LunarFestivals) {
        if (festival.month == date.month && festival.day == date.day) return festival.name;
    }
    return {};
}
}  // namespace lunar_calendar
