// The conversions over the built-in year table, and the names of the lunar months and days.
#include "lunar_calendar/conversion.h"

#include <chrono>
#include <optional>

#include "lunar_calendar_detail.h"

namespace lunar_calendar {

namespace {

using detail::HexValue;
using detail::LunarYearTable;
using detail::TableLayouts;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// The decoded years must say what the text says: every month length and the leap month read again from the
// entry's digits, apart from the decoder, and the New Year from its date; and each year must end the day before
// the next begins.
constexpr bool LayoutsMatchTheTable() {
    for (int k = 0; k < detail::YearCount; ++k) {
        const auto entry =
            LunarYearTable.substr(static_cast<std::size_t>(k) * detail::EntryStride, detail::EntryLength);
        const detail::YearLayout& layout = TableLayouts[static_cast<std::size_t>(k)];
        const int bits = HexValue(entry[0]) * 256 + HexValue(entry[1]) * 16 + HexValue(entry[2]);
        const int leapMonth = HexValue(entry[4]);
        if (layout.leapMonth != leapMonth || layout.monthCount != (leapMonth > 0 ? 13 : 12)) return false;
        std::size_t position = 0;
        for (int month = 1; month <= 12; ++month) {
            if (layout.MonthLength(position++) != 29 + ((bits >> (12 - month)) & 1)) return false;
            if (month == leapMonth && layout.MonthLength(position++) != 29 + HexValue(entry[3])) return false;
        }
        const int newYear = HexValue(entry[5]) * 16 + HexValue(entry[6]);
        const year_month_day date{sys_days{std::chrono::days{layout.newYear}}};
        if (static_cast<int>(date.year()) != FirstTableYear + k ||
            static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
                    static_cast<int>(static_cast<unsigned>(date.day())) !=
                newYear) {
            return false;
        }
        if (k + 1 < detail::YearCount && layout.newYear + layout.monthStart[layout.monthCount] !=
                                             TableLayouts[static_cast<std::size_t>(k + 1)].newYear) {
            return false;
        }
    }
    return true;
}
static_assert(LayoutsMatchTheTable(), "the decoded years must agree with the year table");

}  // namespace

std::optional<LunarDate> ToLunar(year_month_day date) noexcept {
    return detail::ToLunar(TableLayouts, date);
}

ToSolarResult ToSolar(const LunarDate& date) noexcept {
    return detail::ToSolar(TableLayouts, date);
}

std::optional<int> LeapMonth(int year) noexcept {
    if (year < FirstTableYear || year > LastTableYear) return std::nullopt;
    const int leapMonth = TableLayouts[static_cast<std::size_t>(year - FirstTableYear)].leapMonth;
    if (leapMonth == 0) return std::nullopt;
    return leapMonth;
}

std::optional<int> MonthLength(int year, int month, bool leap) noexcept {
    if (year < FirstTableYear || year > LastTableYear || month < 1 || month > 12) return std::nullopt;
    const detail::YearLayout& layout = TableLayouts[static_cast<std::size_t>(year - FirstTableYear)];
    if (!detail::HasMonth(layout, month, leap)) return std::nullopt;
    return layout.MonthLength(detail::MonthPosition(layout, month, leap));
}

year_month_day DateInChina(std::chrono::system_clock::time_point time) noexcept {
    // The day number of time + 8 hours, floored, without adding to the time itself: a time near the clock's ends
    // would overflow.
    using std::chrono::days;
    const auto sinceEpoch = time.time_since_epoch();
    auto rest = sinceEpoch % days{1};  // the sign of sinceEpoch
    auto day = (sinceEpoch - rest) / days{1};
    if (rest < rest.zero()) {
        rest += days{1};
        --day;
    }
    if (rest >= days{1} - std::chrono::hours{8}) ++day;
    return year_month_day{sys_days{days{day}}};
}

std::optional<int> LunarMonthNumber(std::u16string_view name) noexcept {
    const std::size_t index = name.size() == 1 ? LunarMonthNames.find(name) : std::u16string_view::npos;
    if (index == std::u16string_view::npos) return std::nullopt;
    return static_cast<int>(index) + 1;
}

std::optional<int> LunarDayNumber(std::u16string_view name) noexcept {
    for (int day = 1; day <= detail::MaxLunarMonthDays; ++day) {
        if (LunarDayName(day) == name) return day;
    }
    return std::nullopt;
}

std::string ToUtf8(std::u16string_view text) {
    std::string utf8;
    utf8.reserve(text.size() * 3);
    const auto put = [&](unsigned byte) { utf8.push_back(static_cast<char>(byte)); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (high || low) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            put(0xC0 | (c >> 6));
            put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            put(0xE0 | (c >> 12));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        } else {
            put(0xF0 | (c >> 18));
            put(0x80 | ((c >> 12) & 0x3F));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

}  // namespace lunar_calendar
