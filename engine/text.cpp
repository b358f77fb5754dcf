// A lunar date as text and back.
#include "lunar_calendar/text.h"

#include <climits>
#include <optional>
#include <ostream>
#include <string>

namespace lunar_calendar {

namespace {

// The months' names as ParseLunarDate reads them: the calendar's own and the numbers 一, 十一 and 十二 for 正, 冬 and
// 腊; a longer name before a shorter one that starts it.
struct MonthName {
    std::u16string_view name;
    int month;
};
constexpr MonthName ReadMonthNames[] = {
    {u"十一", 11}, {u"十二", 12}, {u"正", 1}, {u"一", 1}, {u"二", 2},  {u"三", 3},  {u"四", 4},  {u"五", 5},
    {u"六", 6},    {u"七", 7},    {u"八", 8}, {u"九", 9}, {u"十", 10}, {u"冬", 11}, {u"腊", 12},
};

constexpr std::u16string_view LunarPrefix = u"农历";
constexpr std::u16string_view Twenty = u"二十";
constexpr std::u16string_view Units = u"一二三四五六七八九";

// The year's digits at the text's start, taken from it: an optional "-", then ASCII digits without a leading zero,
// for a number an int holds. Nothing for any other start.
std::optional<int> TakeYear(std::u16string_view& text) {
    const bool negative = text.starts_with(u'-');
    std::size_t i = negative ? 1 : 0;
    const std::size_t first = i;
    const long long bound = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        if (value > bound) return std::nullopt;
    }
    const std::size_t digits = i - first;
    if (digits == 0 || (text[first] == u'0' && (digits > 1 || negative))) return std::nullopt;
    text.remove_prefix(i);
    return static_cast<int>(negative ? -value : value);
}

// The month's name and 月 at the text's start, taken from it.
std::optional<int> TakeMonth(std::u16string_view& text) {
    for (const MonthName& m : ReadMonthNames) {
        if (text.starts_with(m.name) && text.substr(m.name.size()).starts_with(MonthSuffix)) {
            text.remove_prefix(m.name.size() + MonthSuffix.size());
            return m.month;
        }
    }
    return std::nullopt;
}

// The whole text as a day's name, or as 二十一 to 二十九.
std::optional<int> ReadDay(std::u16string_view text) {
    if (const auto day = LunarDayNumber(text)) return day;
    if (text.size() == 3 && text.starts_with(Twenty)) {
        const std::size_t unit = Units.find(text[2]);
        if (unit != std::u16string_view::npos) return 21 + static_cast<int>(unit);
    }
    return std::nullopt;
}

}  // namespace

std::u16string ToText(const LunarDate& date) {
    const std::u16string_view month = LunarMonthName(date.month), day = LunarDayName(date.day);
    if (month.empty() || day.empty()) return {};
    // The year's digits, written backwards from its last; as unsigned, INT_MIN's magnitude too. (Not std::to_string,
    // whose digit table a shared library would export.)
    char16_t digits[10];
    std::size_t count = 0;
    for (unsigned rest = date.year < 0 ? 0U - static_cast<unsigned>(date.year) : static_cast<unsigned>(date.year);
         count == 0 || rest > 0; rest /= 10) {
        digits[count++] = static_cast<char16_t>(u'0' + rest % 10);
    }
    std::u16string text;
    text.reserve(count + 8);
    if (date.year < 0) text += u'-';
    for (std::size_t i = count; i > 0; --i) text += digits[i - 1];
    text += YearSuffix;
    if (date.leap) text += LeapMarker;
    text += month;
    text += MonthSuffix;
    text += day;
    return text;
}

std::ostream& operator<<(std::ostream& out, const LunarDate& date) {
    return out << ToUtf8(ToText(date));
}

std::optional<LunarDate> ParseLunarDate(std::u16string_view text) noexcept {
    if (text.starts_with(LunarPrefix)) text.remove_prefix(LunarPrefix.size());
    const auto year = TakeYear(text);
    if (!year) return std::nullopt;
    if (text.starts_with(YearSuffix)) text.remove_prefix(YearSuffix.size());
    const bool leap = text.starts_with(LeapMarker);
    if (leap) text.remove_prefix(LeapMarker.size());
    const auto month = TakeMonth(text);
    if (!month) return std::nullopt;
    const auto day = ReadDay(text);
    if (!day) return std::nullopt;
    return LunarDate{*year, *month, leap, *day};
}

}  // namespace lunar_calendar
