#include "lunar_calendar.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>

namespace lunar_calendar {

std::array<std::int16_t, 13> MonthDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
std::array<std::int16_t, 13> LeapMonthDays = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
std::array<std::u16string, 13> MonthLabels = {u"",  u"1", u"2", u"3",  u"4",  u"5", u"6",
                                              u"7", u"8", u"9", u"10", u"11", u"12"};

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr std::size_t EntryLength = 7;
constexpr std::size_t EntryStride = EntryLength + 1;  // the entry and its comma
constexpr int YearCount = LastTableYear - FirstTableYear + 1;
constexpr int MaxLunarMonthDays = 30;

// The value of each ASCII character as a hexadecimal digit, -1 for none; lower case reads like upper case.
constexpr std::array<std::int8_t, 128> HexValues = [] {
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
static_assert(HexValue(HexDigits[0]) == 0 && HexValue(HexDigits[15]) == 15);

// The texts built here are short: they are put together in place and become a string once, in one allocation.
class ShortText {
public:
    void Append(std::u16string_view text) {
        if (text.size() > chars_.size() - size_) throw std::length_error("text too long");
        for (const char16_t c : text) chars_[size_++] = c;
    }
    void Append(char16_t c) { Append(std::u16string_view(&c, 1)); }
    // A non-negative number in decimal, without leading zeros.
    void AppendNumber(int value) {
        char16_t digits[10];
        std::size_t first = std::size(digits);
        do {
            digits[--first] = static_cast<char16_t>(u'0' + value % 10);
            value /= 10;
        } while (value > 0 && first > 0);
        Append(std::u16string_view(digits + first, std::size(digits) - first));
    }
    std::u16string ToString() const { return std::u16string(chars_.data(), size_); }

private:
    std::array<char16_t, 20> chars_;  // only the first size_ are ever read
    std::size_t size_ = 0;
};

// One entry of the year table, unpacked.
struct YearInfo {
    std::uint16_t monthBits = 0;  // bit 11 is month 1, bit 0 month 12; a set bit means 30 days
    std::int16_t leapMonth = 0;   // the regular month the leap month follows; 0 for none
    std::int16_t leapMonthDays = 0;
    std::int16_t newYearMonth = 0;  // the Gregorian date of day 1 of month 1
    std::int16_t newYearDay = 0;
};

// The one reader of the packed form. Gives nothing for an entry that is not 7 characters of the layout.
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

constexpr bool TableIsWellFormed() {
    if (LunarYearTable.size() != YearCount * EntryStride - 1) return false;
    for (int k = 0; k < YearCount; ++k) {
        const auto start = static_cast<std::size_t>(k) * EntryStride;
        if (!ReadYearEntry(LunarYearTable.substr(start, EntryLength))) return false;
        if (k + 1 < YearCount && LunarYearTable[start + EntryLength] != u',') return false;
    }
    return true;
}
static_assert(TableIsWellFormed(), "every entry of the year table must be readable");

constexpr int RegularMonthDays(const YearInfo& info, int month) {
    return 29 + ((info.monthBits >> (12 - month)) & 1);
}

// One lunar year of the built-in table as the conversions use it: its New Year as a day number and where
// each month begins, in calendar order with the leap month right after the regular month it follows.
struct YearLayout {
    std::int32_t newYear = 0;    // days since 1970-01-01
    std::uint8_t leapMonth = 0;  // the regular month the leap month follows; 0 for none
    std::uint8_t monthCount = 0;
    // Day of the year (0 = New Year's day) on which the month at each position begins;
    // monthStart[monthCount] is the length of the year.
    std::array<std::uint16_t, 14> monthStart{};

    constexpr int MonthLength(int position) const { return monthStart[position + 1] - monthStart[position]; }
};

// The table, decoded once while the program is compiled.
constexpr std::array<YearLayout, YearCount> YearLayouts = [] {
    std::array<YearLayout, YearCount> layouts{};
    for (int k = 0; k < YearCount; ++k) {
        const YearInfo info =
            *ReadYearEntry(LunarYearTable.substr(static_cast<std::size_t>(k) * EntryStride, EntryLength));
        YearLayout& layout = layouts[static_cast<std::size_t>(k)];
        layout.newYear = sys_days{std::chrono::year{FirstTableYear + k} / info.newYearMonth / info.newYearDay}
                             .time_since_epoch()
                             .count();
        layout.leapMonth = static_cast<std::uint8_t>(info.leapMonth);
        std::size_t position = 0;
        for (int month = 1; month <= 12; ++month) {
            layout.monthStart[position + 1] =
                static_cast<std::uint16_t>(layout.monthStart[position] + RegularMonthDays(info, month));
            ++position;
            if (month == info.leapMonth) {
                layout.monthStart[position + 1] =
                    static_cast<std::uint16_t>(layout.monthStart[position] + info.leapMonthDays);
                ++position;
            }
        }
        layout.monthCount = static_cast<std::uint8_t>(position);
    }
    return layouts;
}();

// The decoded years must say what the text says: every month length and the leap month read again from the
// entry's digits, and the New Year from its date; and each year must end the day before the next begins.
constexpr bool LayoutsMatchTheTable() {
    for (int k = 0; k < YearCount; ++k) {
        const auto entry = LunarYearTable.substr(static_cast<std::size_t>(k) * EntryStride, EntryLength);
        const YearLayout& layout = YearLayouts[static_cast<std::size_t>(k)];
        const int bits = HexValue(entry[0]) * 256 + HexValue(entry[1]) * 16 + HexValue(entry[2]);
        const int leapMonth = HexValue(entry[4]);
        if (layout.leapMonth != leapMonth || layout.monthCount != (leapMonth > 0 ? 13 : 12)) return false;
        int position = 0;
        for (int month = 1; month <= 12; ++month) {
            if (layout.MonthLength(position++) != 29 + ((bits >> (12 - month)) & 1)) return false;
            if (month == leapMonth && layout.MonthLength(position++) != 29 + HexValue(entry[3])) return false;
        }
        const int newYear = HexValue(entry[5]) * 16 + HexValue(entry[6]);
        const std::chrono::year_month_day date{sys_days{std::chrono::days{layout.newYear}}};
        if (static_cast<int>(date.year()) != FirstTableYear + k ||
            static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
                    static_cast<int>(static_cast<unsigned>(date.day())) !=
                newYear) {
            return false;
        }
        if (k + 1 < YearCount && layout.newYear + layout.monthStart[layout.monthCount] !=
                                     YearLayouts[static_cast<std::size_t>(k + 1)].newYear) {
            return false;
        }
    }
    return true;
}
static_assert(LayoutsMatchTheTable(), "the decoded years must agree with the year table");

std::optional<YearInfo> TableYear(std::u16string_view table, int lunarYear) {
    if (lunarYear < FirstTableYear || lunarYear > LastTableYear) return std::nullopt;
    const auto start = static_cast<std::size_t>(lunarYear - FirstTableYear) * EntryStride;
    if (start + EntryLength > table.size()) return std::nullopt;
    return ReadYearEntry(table.substr(start, EntryLength));
}

sys_days NewYearDate(int lunarYear, const YearInfo& info) {
    return sys_days{std::chrono::year{lunarYear} / info.newYearMonth / info.newYearDay};
}

struct LunarDate {
    int year = 0;
    int month = 0;
    bool leapMonth = false;
    int day = 0;
};

// Day n (1 = New Year's day) of a lunar year as month and day; nothing when the year's months end first.
// The months are walked in calendar order, the leap month right after the regular month it follows.
std::optional<LunarDate> PlaceDayOfYear(int lunarYear, const YearInfo& info, int dayOfYear) {
    for (int month = 1; month <= 12; ++month) {
        const int length = RegularMonthDays(info, month);
        if (dayOfYear <= length) return LunarDate{lunarYear, month, false, dayOfYear};
        dayOfYear -= length;
        if (month == info.leapMonth) {
            if (dayOfYear <= info.leapMonthDays) return LunarDate{lunarYear, month, true, dayOfYear};
            dayOfYear -= info.leapMonthDays;
        }
    }
    return std::nullopt;
}

// Where a day of the Gregorian year falls in the built-in table; nothing outside it. Found by a search over the
// decoded month starts: no entry is read.
std::optional<LunarDate> PlaceSolarDay(int gregorianYear, sys_days day) {
    // The day belongs to the lunar year that begins in its own Gregorian year or to the one before.
    if (gregorianYear <= FirstTableYear || gregorianYear > LastTableYear) return std::nullopt;
    auto index = static_cast<std::size_t>(gregorianYear - FirstTableYear);
    const int dayNumber = day.time_since_epoch().count();
    if (dayNumber < YearLayouts[index].newYear) --index;
    const YearLayout& layout = YearLayouts[index];
    const int dayOfYear = dayNumber - layout.newYear;
    if (dayOfYear < 0 || dayOfYear >= layout.monthStart[layout.monthCount]) return std::nullopt;
    // Every month has 29 or 30 days, so month p starts between day 29p and 30p: the day lies in the month at
    // dayOfYear / 30 or in the next one.
    auto position = static_cast<std::size_t>(dayOfYear / 30);
    if (position + 1 < layout.monthCount && dayOfYear >= layout.monthStart[position + 1]) ++position;
    const auto leap = static_cast<std::size_t>(layout.leapMonth);
    const bool inLeapMonth = leap > 0 && position == leap;
    const auto month = static_cast<int>(leap > 0 && position >= leap ? position : position + 1);
    return LunarDate{FirstTableYear + static_cast<int>(index), month, inLeapMonth,
                     dayOfYear - layout.monthStart[position] + 1};
}

// Writes a number in decimal, without leading zeros; gives the count of digits written. The numbers of dates
// (days, months, four-digit years) take the short ways.
constexpr std::size_t PutNumber(char16_t* out, unsigned value) {
    const auto digit = [](unsigned d) { return static_cast<char16_t>(u'0' + d % 10); };
    if (value < 10) {
        out[0] = digit(value);
        return 1;
    }
    if (value < 100) {
        out[0] = digit(value / 10);
        out[1] = digit(value);
        return 2;
    }
    if (value >= 1000 && value < 10000) {
        out[0] = digit(value / 1000);
        out[1] = digit(value / 100);
        out[2] = digit(value / 10);
        out[3] = digit(value);
        return 4;
    }
    std::size_t count = 1;
    for (unsigned rest = value / 10; rest > 0; rest /= 10) ++count;
    for (std::size_t i = count; i > 0; --i, value /= 10) out[i - 1] = digit(value);
    return count;
}
static_assert([] {
    char16_t out[10] = {};
    return PutNumber(out, 7) == 1 && PutNumber(out, 31) == 2 && PutNumber(out, 205) == 3 && out[2] == u'5' &&
           PutNumber(out, 2014) == 4 && out[0] == u'2' && out[3] == u'4' && PutNumber(out, 123456) == 6 &&
           out[5] == u'6';
}());

std::u16string LunarDateText(const LunarDate& date) {
    if (date.year < 0 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > MaxLunarMonthDays) {
        return {};
    }
    std::array<char16_t, 20> text;  // a year of at most 10 digits and 6 characters more
    std::size_t size = PutNumber(text.data(), static_cast<unsigned>(date.year));
    if (date.leapMonth) text[size++] = LeapMarker[0];
    text[size++] = LunarMonthNames[static_cast<std::size_t>(date.month - 1)];
    text[size++] = MonthSuffix[0];
    const auto dayName = static_cast<std::size_t>(date.day - 1) * 2;
    text[size++] = LunarDayNames[dayName];
    text[size++] = LunarDayNames[dayName + 1];
    return std::u16string(text.data(), size);
}

std::u16string ShortDateText(const year_month_day& date) {
    std::array<char16_t, 32> text;  // three numbers of at most 10 digits and two slashes
    std::size_t size = PutNumber(text.data(), static_cast<unsigned>(static_cast<int>(date.year())));
    text[size++] = u'/';
    size += PutNumber(text.data() + size, static_cast<unsigned>(date.month()));
    text[size++] = u'/';
    size += PutNumber(text.data() + size, static_cast<unsigned>(date.day()));
    return std::u16string(text.data(), size);
}

// A run of ASCII digits from `next` on, read as a number that stops growing at Saturation: larger than any
// field of a date we convert, and far from overflow. Leaves `next` after the run; gives -1 where no digit stands.
constexpr int Saturation = 99999;
constexpr int ReadDigits(const char16_t*& next, const char16_t* end) {
    const char16_t* const start = next;
    int value = 0;
    for (unsigned digit = 0; next != end && (digit = static_cast<unsigned>(*next) - u'0') <= 9; ++next) {
        if (value < Saturation) value = value * 10 + static_cast<int>(digit);
    }
    return next == start ? -1 : std::min(value, Saturation);
}

// "year month day" as three runs of ASCII digits separated by single spaces, naming a real date.
std::optional<year_month_day> ReadSolarDate(std::u16string_view text) {
    const char16_t* next = text.data();
    const char16_t* const end = next + text.size();
    const int year = ReadDigits(next, end);
    if (next == end || *next++ != u' ') return std::nullopt;
    const int month = ReadDigits(next, end);
    if (next == end || *next++ != u' ') return std::nullopt;
    const int day = ReadDigits(next, end);
    if (next != end) return std::nullopt;
    if (year < 0 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return std::nullopt;
    return date;
}

}  // namespace

std::u16string DecodeYearEntry(std::u16string_view entry) {
    try {
        const auto info = ReadYearEntry(entry);
        if (!info) return {};
        ShortText record;
        for (std::size_t i = 0; i < 3; ++i) {
            const auto nibble = static_cast<std::size_t>(HexValue(entry[i]));
            record.Append(NibbleBits.substr(nibble * 4, 4));
        }
        record.Append(entry[3]);
        record.Append(entry[4]);
        record.Append(u'0');
        record.AppendNumber(info->newYearMonth * 100 + info->newYearDay);
        return record.ToString();
    } catch (...) {
        return {};
    }
}

void FillCalendarTables() {
    MonthDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (std::size_t month = 1; month < MonthLabels.size(); ++month) {
        ShortText label;
        label.AppendNumber(static_cast<int>(month));
        MonthLabels[month] = label.ToString();
    }
    MonthLabels[0].clear();
    for (std::size_t month = 0; month < LeapMonthDays.size(); ++month) {
        LeapMonthDays[month] = month == 2 ? 29 : MonthDays[month];
    }
}

std::int16_t SolarMonthLength(std::int32_t year, std::int32_t month) noexcept {
    if (month < 0 || month > 12) return 0;
    const bool leapYear = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return (leapYear ? LeapMonthDays : MonthDays)[static_cast<std::size_t>(month)];
}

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

std::u16string WeekdayName(std::chrono::year_month_day date) {
    if (!date.ok()) return {};
    const std::chrono::weekday weekday{sys_days{date}};
    return std::u16string(u"星期") + WeekdayNames[weekday.c_encoding()];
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

// The length of a regular lunar month of the table; nothing outside it.
std::optional<int> RegularMonthLength(int year, int month) {
    if (year < FirstTableYear || year > LastTableYear || month < 1 || month > 12) return std::nullopt;
    const YearLayout& layout = YearLayouts[static_cast<std::size_t>(year - FirstTableYear)];
    // A leap month earlier in the year stands before this one.
    const int position = month - 1 + (layout.leapMonth > 0 && month > layout.leapMonth ? 1 : 0);
    if (position >= layout.monthCount) return std::nullopt;
    return layout.MonthLength(position);
}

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

std::u16string_view LunarFestivalName(int year, int month, int day, bool leap) noexcept {
    // A festival is kept on the regular month; the leap month that follows it has none.
    if (leap || day < 1) return {};
    const auto length = RegularMonthLength(year, month);
    if (!length || day > *length) return {};
    if (month == 12 && day == *length) return NewYearsEveName;
    for (const LunarFestival& festival : LunarFestivals) {
        if (festival.month == month && festival.day == day) return festival.name;
    }
    return {};
}

std::u16string SolarToLunar(std::u16string_view solarDate) noexcept {
    try {
        const auto date = ReadSolarDate(solarDate);
        if (!date) return {};
        const int year = static_cast<int>(date->year());
        if (year < FirstSolarYear || year > LastTableYear) return {};
        const auto lunarDate = PlaceSolarDay(year, sys_days{*date});
        if (!lunarDate) return {};
        return LunarDateText(*lunarDate);
    } catch (...) {
        return {};
    }
}

std::u16string detail::SolarToLunarWithTable(std::u16string_view yearTable, std::u16string_view solarDate) noexcept {
    try {
        const auto date = ReadSolarDate(solarDate);
        if (!date) return {};
        const int year = static_cast<int>(date->year());
        if (year < FirstSolarYear || year > LastTableYear) return {};
        // The day belongs to the lunar year that begins in its own Gregorian year or to the one before.
        const auto previous = TableYear(yearTable, year - 1);
        const auto current = TableYear(yearTable, year);
        if (!previous || !current) return {};
        const sys_days day{*date};
        int lunarYear = year;
        const YearInfo* info = &*current;
        int dayOfYear = (day - NewYearDate(year, *current)).count() + 1;
        if (dayOfYear < 1) {
            lunarYear = year - 1;
            info = &*previous;
            dayOfYear = (day - NewYearDate(lunarYear, *previous)).count() + 1;
        }
        if (dayOfYear < 1) return {};
        const auto lunarDate = PlaceDayOfYear(lunarYear, *info, dayOfYear);
        if (!lunarDate) return {};
        return LunarDateText(*lunarDate);
    } catch (...) {
        return {};
    }
}

std::u16string LunarToSolar(std::int16_t year, std::int16_t month, std::int16_t day, bool leapChosen,
                            const MessageSink& showMessage) noexcept {
    try {
        if (month < 1 || month > 12 || day < 1 || day > MaxLunarMonthDays) return {};
        if (year < FirstTableYear || year > LastTableYear) return {};
        const YearLayout& layout = YearLayouts[static_cast<std::size_t>(year - FirstTableYear)];
        // The leap choice counts only where the year's leap month follows this month; a leap month that
        // follows an earlier month stands before this one.
        const int leap = layout.leapMonth;
        const bool leapMonth = leapChosen && leap == month;
        const int position = month - 1 + (leap > 0 && (month > leap || leapMonth) ? 1 : 0);
        if (day > layout.MonthLength(position)) {
            if (showMessage) showMessage(WrongLunarDateMessage);
            return {};
        }
        const sys_days result{
            std::chrono::days{layout.newYear + layout.monthStart[static_cast<std::size_t>(position)] + day - 1}};
        return ShortDateText(year_month_day{result});
    } catch (...) {
        return {};
    }
}

}  // namespace lunar_calendar
