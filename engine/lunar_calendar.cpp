#include "lunar_calendar.h"

#include <algorithm>
#include <chrono>
#include <optional>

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

// -1 for a character that is no hexadecimal digit; lower case is read like upper case.
constexpr int HexValue(char16_t c) {
    if (c >= u'a' && c <= u'f') c = static_cast<char16_t>(c - u'a' + u'A');
    const auto position = HexDigits.find(c);
    return position == std::u16string_view::npos ? -1 : static_cast<int>(position);
}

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

std::optional<YearInfo> TableYear(std::u16string_view table, int lunarYear) {
    if (lunarYear < FirstTableYear || lunarYear > LastTableYear) return std::nullopt;
    const auto start = static_cast<std::size_t>(lunarYear - FirstTableYear) * EntryStride;
    if (start + EntryLength > table.size()) return std::nullopt;
    return ReadYearEntry(table.substr(start, EntryLength));
}

sys_days NewYearDate(int lunarYear, const YearInfo& info) {
    return sys_days{std::chrono::year{lunarYear} / info.newYearMonth / info.newYearDay};
}

// The months of a year in calendar order, the leap month right after the regular month it follows.
struct MonthList {
    std::array<std::int16_t, 13> days{};
    int count = 0;
};

MonthList MonthsInOrder(const YearInfo& info) {
    MonthList list;
    for (int month = 1; month <= 12; ++month) {
        const bool longMonth = (info.monthBits >> (12 - month)) & 1U;
        list.days[static_cast<std::size_t>(list.count++)] = static_cast<std::int16_t>(longMonth ? 30 : 29);
        if (month == info.leapMonth) list.days[static_cast<std::size_t>(list.count++)] = info.leapMonthDays;
    }
    return list;
}

struct LunarDate {
    int year = 0;
    int month = 0;
    bool leapMonth = false;
    int day = 0;
};

// Day n (1 = New Year's day) of a lunar year as month and day; nothing when the year's months end first.
std::optional<LunarDate> PlaceDayOfYear(int lunarYear, const YearInfo& info, int dayOfYear) {
    const MonthList months = MonthsInOrder(info);
    for (int position = 0; position < months.count; ++position) {
        const int length = months.days[static_cast<std::size_t>(position)];
        if (dayOfYear <= length) {
            const bool afterLeap = info.leapMonth > 0 && position >= info.leapMonth;
            return LunarDate{lunarYear, afterLeap ? position : position + 1, info.leapMonth > 0 && position == info.leapMonth,
                             dayOfYear};
        }
        dayOfYear -= length;
    }
    return std::nullopt;
}

// At most five digits, as the values here are; no sign, no leading zeros.
void AppendDecimal(std::u16string& text, int value) {
    char16_t digits[5];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 5);
    while (count > 0) text.push_back(digits[--count]);
}

std::u16string LunarDateText(const LunarDate& date) {
    std::u16string text;
    text.reserve(9);
    AppendDecimal(text, date.year);
    if (date.leapMonth) text.append(LeapMarker);
    text.push_back(LunarMonthNames.at(static_cast<std::size_t>(date.month - 1)));
    text.append(MonthSuffix);
    text.append(LunarDayNames.substr(static_cast<std::size_t>(date.day - 1) * 2, 2));
    return text;
}

std::u16string ShortDateText(const year_month_day& date) {
    std::u16string text;
    text.reserve(10);
    AppendDecimal(text, static_cast<int>(date.year()));
    text.push_back(u'/');
    AppendDecimal(text, static_cast<int>(static_cast<unsigned>(date.month())));
    text.push_back(u'/');
    AppendDecimal(text, static_cast<int>(static_cast<unsigned>(date.day())));
    return text;
}

// "year month day" as three runs of ASCII digits separated by single spaces, naming a real date.
std::optional<year_month_day> ReadSolarDate(std::u16string_view text) {
    constexpr int Saturation = 99999;  // larger than any field of a date we convert, and far from overflow
    std::array<int, 3> fields{};
    std::size_t position = 0;
    for (std::size_t field = 0; field < fields.size(); ++field) {
        if (field > 0) {
            if (position >= text.size() || text[position] != u' ') return std::nullopt;
            ++position;
        }
        const std::size_t start = position;
        int value = 0;
        while (position < text.size() && text[position] >= u'0' && text[position] <= u'9') {
            value = std::min(value * 10 + (text[position] - u'0'), Saturation);
            ++position;
        }
        if (position == start) return std::nullopt;
        fields[field] = value;
    }
    if (position != text.size()) return std::nullopt;
    const auto [year, month, day] = fields;
    if (year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return std::nullopt;
    return date;
}

}  // namespace

std::u16string DecodeYearEntry(std::u16string_view entry) {
    const auto info = ReadYearEntry(entry);
    if (!info) return {};
    std::u16string record;
    record.reserve(18);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto nibble = static_cast<std::size_t>(HexValue(entry[i]));
        record.append(NibbleBits.substr(nibble * 4, 4));
    }
    record.push_back(entry[3]);
    record.push_back(entry[4]);
    record.push_back(u'0');
    AppendDecimal(record, info->newYearMonth * 100 + info->newYearDay);
    return record;
}

void FillCalendarTables() {
    MonthDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (std::size_t month = 1; month < MonthLabels.size(); ++month) {
        MonthLabels[month].clear();
        AppendDecimal(MonthLabels[month], static_cast<int>(month));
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

std::u16string SolarToLunar(std::u16string_view solarDate) noexcept {
    return detail::SolarToLunarWithTable(LunarYearTable, solarDate);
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
        const auto info = TableYear(LunarYearTable, year);
        if (!info) return {};
        // The leap choice counts only where the year's leap month follows this month.
        const bool leapMonth = leapChosen && info->leapMonth == month;
        const MonthList months = MonthsInOrder(*info);
        const int position = info->leapMonth > 0 && (month > info->leapMonth || leapMonth) ? month : month - 1;
        if (day > months.days[static_cast<std::size_t>(position)]) {
            if (showMessage) showMessage(WrongLunarDateMessage);
            return {};
        }
        int daysBefore = 0;
        for (int i = 0; i < position; ++i) daysBefore += months.days[static_cast<std::size_t>(i)];
        const sys_days result = NewYearDate(year, *info) + std::chrono::days{daysBefore + day - 1};
        return ShortDateText(year_month_day{result});
    } catch (...) {
        return {};
    }
}

}  // namespace lunar_calendar
