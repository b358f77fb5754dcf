// The window's design over the calendar library, each function a thin layer over the typed core: the texts read
// and written here, the dates converted by ToLunar and ToSolar.
#include <algorithm>
#include <chrono>
#include <optional>

#include "lunar_calendar.h"
#include "lunar_calendar_detail.h"

namespace lunar_calendar {

namespace {

using std::chrono::year_month_day;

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

// The texts are short: each is put together in place and becomes a string once, in one allocation.
using TextBuffer = std::array<char16_t, 32>;  // room for three numbers of 10 digits and two separators

std::size_t PutText(char16_t* out, std::u16string_view text) {
    std::copy(text.begin(), text.end(), out);
    return text.size();
}

// "2014闰九月初一".
std::u16string LunarDateText(const LunarDate& date) {
    TextBuffer text;
    std::size_t size = PutNumber(text.data(), static_cast<unsigned>(date.year));
    if (date.leap) size += PutText(text.data() + size, LeapMarker);
    size += PutText(text.data() + size, LunarMonthName(date.month));
    size += PutText(text.data() + size, MonthSuffix);
    size += PutText(text.data() + size, LunarDayName(date.day));
    return std::u16string(text.data(), size);
}

// "2014/10/24".
std::u16string ShortDateText(const year_month_day& date) {
    TextBuffer text;
    std::size_t size = PutNumber(text.data(), static_cast<unsigned>(static_cast<int>(date.year())));
    text[size++] = u'/';
    size += PutNumber(text.data() + size, static_cast<unsigned>(date.month()));
    text[size++] = u'/';
    size += PutNumber(text.data() + size, static_cast<unsigned>(date.day()));
    return std::u16string(text.data(), size);
}

// The engine's one catch: a text function that must not throw gives the empty text where building its string fails
// (an allocation, or the caller's message sink).
template <typename MakeText>
std::u16string TextOrEmpty(MakeText&& makeText) noexcept {
    try {
        return makeText();
    } catch (...) {
        return {};
    }
}

// The one reading of a typed number, behind ReadTypedNumber, ReadDateField and the date text, here where the compiler
// can inline it into the date text's reading (calling an exported function for each field cost a fifth of
// SolarToLunar): an optional sign where allowed, then ASCII digits up to the first other character. Gives the number,
// none where no digit stands, and how many characters it read.
enum class SignAllowed : bool { No, Yes };
struct NumberRead {
    std::optional<long long> value;
    std::size_t length;
};
constexpr NumberRead ReadNumberAt(std::u16string_view text, SignAllowed signAllowed) {
    std::size_t next = 0;
    const bool hasSign = signAllowed == SignAllowed::Yes && !text.empty() && (text[0] == u'+' || text[0] == u'-');
    if (hasSign) ++next;
    const std::size_t firstDigit = next;
    const auto digitAt = [text](std::size_t place) { return static_cast<unsigned>(text[place]) - u'0'; };
    // Twelve digits stay below the bound and need no holding at it; only a longer run (never a date's field) takes the
    // second loop.
    const std::size_t unheldEnd = std::min(text.size(), firstDigit + 12);
    long long value = 0;
    for (unsigned digit = 0; next < unheldEnd && (digit = digitAt(next)) <= 9; ++next) value = value * 10 + digit;
    for (unsigned digit = 0; next < text.size() && (digit = digitAt(next)) <= 9; ++next) {
        value = std::min(TypedNumberBound, value * 10 + digit);
    }
    if (next == firstDigit) return {std::nullopt, next};
    return {hasSign && text[0] == u'-' ? -value : value, next};
}

// A whole text as one number; none where anything stands after its digits.
constexpr std::optional<long long> ReadNumber(std::u16string_view text, SignAllowed signAllowed) {
    const NumberRead read = ReadNumberAt(text, signAllowed);
    return read.length == text.size() ? read.value : std::nullopt;
}
static_assert(ReadNumber(u"05", SignAllowed::No) == 5 && ReadNumber(u"-12", SignAllowed::Yes) == -12 &&
              ReadNumber(u"+3", SignAllowed::Yes) == 3 && !ReadNumber(u"+5", SignAllowed::No) &&
              !ReadNumber(u"", SignAllowed::Yes) && !ReadNumber(u"-", SignAllowed::Yes) &&
              !ReadNumber(u"1 2", SignAllowed::Yes) && !ReadNumber(u"5-", SignAllowed::Yes) &&
              ReadNumber(u"999999999999", SignAllowed::No) == 999'999'999'999 &&
              ReadNumber(u"0000000000000000000005", SignAllowed::No) == 5 &&
              ReadNumber(u"-99999999999999999999", SignAllowed::Yes) == -TypedNumberBound &&
              ReadNumber(u"99999999999999999999", SignAllowed::No) == TypedNumberBound);

// The date three date fields name, years 0-9999; none where a field is none. A day past its month's end is
// refused here where the caller asks; ToLunar refuses it anyway, and checking it twice cost SolarToLunar 20
// instructions.
enum class MonthEnd : bool { Unchecked, Checked };
std::optional<year_month_day> SolarDateOf(std::optional<long long> year, std::optional<long long> month,
                                          std::optional<long long> day, MonthEnd monthEnd) {
    if (!year || !month || !day || *year > 9999 || *month < 1 || *month > 12 || *day < 1 || *day > 31) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year{static_cast<int>(*year)},
                              std::chrono::month{static_cast<unsigned>(*month)},
                              std::chrono::day{static_cast<unsigned>(*day)}};
    if (monthEnd == MonthEnd::Checked && !date.ok()) return std::nullopt;
    return date;
}

// "year month day": three date fields separated by single spaces, read in one pass.
std::optional<year_month_day> ReadSolarText(std::u16string_view text, MonthEnd monthEnd) {
    std::array<long long, 3> fields{};
    for (std::size_t field = 0; field < fields.size(); ++field) {
        const NumberRead read = ReadNumberAt(text, SignAllowed::No);
        text.remove_prefix(read.length);
        const bool last = field + 1 == fields.size();
        if (!read.value || (last ? !text.empty() : text.empty() || text.front() != u' ')) return std::nullopt;
        fields[field] = *read.value;
        if (!last) text.remove_prefix(1);
    }
    return SolarDateOf(fields[0], fields[1], fields[2], monthEnd);
}

// Solar to lunar over a table of year layouts.
std::u16string SolarToLunarOver(const detail::YearLayouts& layouts, std::u16string_view solarDate) {
    const auto date = ReadSolarText(solarDate, MonthEnd::Unchecked);  // ToLunar refuses a day past its month
    if (!date) return {};
    const auto lunarDate = detail::ToLunar(layouts, *date);
    return lunarDate ? LunarDateText(*lunarDate) : std::u16string();
}

}  // namespace

std::optional<long long> ReadTypedNumber(std::u16string_view text) noexcept {
    return ReadNumber(text, SignAllowed::Yes);
}

std::optional<long long> ReadDateField(std::u16string_view text) noexcept {
    return ReadNumber(text, SignAllowed::No);
}

std::optional<year_month_day> ReadSolarDate(std::u16string_view year, std::u16string_view month,
                                            std::u16string_view day) noexcept {
    return SolarDateOf(ReadDateField(year), ReadDateField(month), ReadDateField(day), MonthEnd::Checked);
}

std::u16string SolarToLunar(std::u16string_view solarDate) noexcept {
    return TextOrEmpty([&] { return SolarToLunarOver(detail::TableLayouts, solarDate); });
}

std::u16string detail::SolarToLunarWithTable(std::u16string_view yearTable, std::u16string_view solarDate) noexcept {
    return TextOrEmpty([&] {
        const auto layouts = DecodeYearTable(yearTable);
        return layouts ? SolarToLunarOver(*layouts, solarDate) : std::u16string();
    });
}

ToSolarResult ToSolarByDesign(const LunarDate& date) noexcept {
    const ToSolarResult solar = detail::ToSolar(detail::TableLayouts, date);
    if (solar.error() != ToSolarError::NoSuchLeapMonth) return solar;
    return detail::ToSolar(detail::TableLayouts, {date.year, date.month, false, date.day});
}

std::u16string LunarToSolar(std::int16_t year, std::int16_t month, std::int16_t day, bool leapChosen,
                            const MessageSink& showMessage) noexcept {
    return TextOrEmpty([&] {
        const ToSolarResult solar = ToSolarByDesign({year, month, leapChosen, day});
        if (solar) return ShortDateText(*solar);
        if (solar.error() == ToSolarError::DayBeyondMonth && showMessage) showMessage(WrongLunarDateMessage);
        return std::u16string();
    });
}

std::u16string DecodeYearEntry(std::u16string_view entry) {
    const auto info = detail::ReadYearEntry(entry);
    if (!info) return {};
    TextBuffer record;
    std::size_t size = 0;
    for (int month = 1; month <= 12; ++month) record[size++] = info->RegularMonthDays(month) == 30 ? u'1' : u'0';
    record[size++] = entry[3];
    record[size++] = entry[4];
    record[size++] = u'0';
    size += PutNumber(record.data() + size, static_cast<unsigned>(info->newYearMonth * 100 + info->newYearDay));
    return std::u16string(record.data(), size);
}

namespace {

// The days of a Gregorian month; 0 for a month number outside 1-12.
constexpr std::int16_t DaysOfMonth(std::chrono::year year, std::int32_t month) {
    if (month < 1 || month > 12) return 0;
    const auto last = year / std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last;
    return static_cast<std::int16_t>(static_cast<unsigned>(last.day()));
}

constexpr std::array<std::int16_t, 13> MonthLengthsOf(std::chrono::year year) {
    std::array<std::int16_t, 13> days{};
    for (std::size_t month = 1; month < days.size(); ++month) days[month] = DaysOfMonth(year, static_cast<int>(month));
    return days;
}

constexpr std::chrono::year ACommonYear{2001}, ALeapYear{2000};

std::array<std::u16string, 13> MonthLabelTexts() {
    std::array<std::u16string, 13> labels;
    for (std::size_t month = 1; month < labels.size(); ++month) {
        TextBuffer label;
        labels[month].assign(label.data(), PutNumber(label.data(), static_cast<unsigned>(month)));
    }
    return labels;
}

}  // namespace

std::array<std::int16_t, 13> MonthDays = MonthLengthsOf(ACommonYear);
std::array<std::int16_t, 13> LeapMonthDays = MonthLengthsOf(ALeapYear);
std::array<std::u16string, 13> MonthLabels = MonthLabelTexts();

void FillCalendarTables() {
    MonthDays = MonthLengthsOf(ACommonYear);
    LeapMonthDays = MonthLengthsOf(ALeapYear);
    MonthLabels = MonthLabelTexts();
}

std::u16string WeekdayName(std::chrono::year_month_day date) {
    if (!date.ok()) return {};
    const std::chrono::weekday weekday{std::chrono::sys_days{date}};
    return std::u16string(u"星期") + WeekdayNames[weekday.c_encoding()];
}

std::int16_t SolarMonthLength(std::int32_t year, std::int32_t month) noexcept {
    // std::chrono::year holds the years of -32767 to 32767 only; the Gregorian months repeat every 400 years.
    return DaysOfMonth(std::chrono::year{static_cast<int>(year % 400)}, month);
}

}  // namespace lunar_calendar
