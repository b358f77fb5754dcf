#include "lunar_calendar.h"

#include <algorithm>
#include <bit>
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

std::optional<YearInfo> TableYear(std::u16string_view table, int lunarYear) {
    if (lunarYear < FirstTableYear || lunarYear > LastTableYear) return std::nullopt;
    const auto start = static_cast<std::size_t>(lunarYear - FirstTableYear) * EntryStride;
    if (start + EntryLength > table.size()) return std::nullopt;
    return ReadYearEntry(table.substr(start, EntryLength));
}

sys_days NewYearDate(int lunarYear, const YearInfo& info) {
    return sys_days{std::chrono::year{lunarYear} / info.newYearMonth / info.newYearDay};
}

int RegularMonthDays(const YearInfo& info, int month) {
    return 29 + ((info.monthBits >> (12 - month)) & 1);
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

std::u16string LunarDateText(const LunarDate& date) {
    ShortText text;
    text.AppendNumber(date.year);
    if (date.leapMonth) text.Append(LeapMarker);
    text.Append(LunarMonthNames.at(static_cast<std::size_t>(date.month - 1)));
    text.Append(MonthSuffix);
    text.Append(LunarDayNames.substr(static_cast<std::size_t>(date.day - 1) * 2, 2));
    return text.ToString();
}

std::u16string ShortDateText(const year_month_day& date) {
    ShortText text;
    text.AppendNumber(static_cast<int>(date.year()));
    text.Append(u'/');
    text.AppendNumber(static_cast<int>(static_cast<unsigned>(date.month())));
    text.Append(u'/');
    text.AppendNumber(static_cast<int>(static_cast<unsigned>(date.day())));
    return text.ToString();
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
        if (day > (leapMonth ? info->leapMonthDays : RegularMonthDays(*info, month))) {
            if (showMessage) showMessage(WrongLunarDateMessage);
            return {};
        }
        // Before day 1 come the regular months before this one (and this one, for its leap month), and the
        // leap month when it follows an earlier month.
        const int regularMonthsBefore = leapMonth ? month : month - 1;
        int daysBefore = 29 * regularMonthsBefore +
                         std::popcount(static_cast<unsigned>(info->monthBits >> (12 - regularMonthsBefore)));
        if (info->leapMonth > 0 && info->leapMonth < month) daysBefore += info->leapMonthDays;
        const sys_days result = NewYearDate(year, *info) + std::chrono::days{daysBefore + day - 1};
        return ShortDateText(year_month_day{result});
    } catch (...) {
        return {};
    }
}

}  // namespace lunar_calendar
