// What the fuzzers hold the engine to: the reference list of lunar months, read once.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "../tests/reference_months.h"

namespace oracle {

using std::chrono::sys_days;

struct MonthKey {
    int year, month;
    bool leap;
    auto operator<=>(const MonthKey&) const = default;
};

struct Calendar {
    std::map<MonthKey, reference::LunarMonth> months;
    std::map<sys_days, reference::LunarMonth> monthsByStart;

    Calendar() {
        for (const auto& m : reference::LoadLunarMonths()) {
            months[{m.year, m.month, m.leap}] = m;
            monthsByStart[m.firstDay] = m;
        }
    }

    // The month that a lunar-to-solar conversion of (year, month, leap chosen) converts.
    const reference::LunarMonth* Converted(int year, int month, bool leapChosen) const {
        if (leapChosen) {
            if (const auto it = months.find({year, month, true}); it != months.end()) return &it->second;
        }
        const auto it = months.find({year, month, false});
        return it == months.end() ? nullptr : &it->second;
    }

    // The lunar month holding a Gregorian day, if the list covers it.
    const reference::LunarMonth* Holding(sys_days day) const {
        auto it = monthsByStart.upper_bound(day);
        if (it == monthsByStart.begin()) return nullptr;
        --it;
        const auto& m = it->second;
        return day < m.firstDay + std::chrono::days{m.days} ? &m : nullptr;
    }
};

inline const Calendar& Reference() {
    static const Calendar calendar;
    return calendar;
}

// Reads the engine's lunar text: four digits, optional "闰", a month name, "月", a day name. Nothing when the
// text has any other shape.
struct LunarDate {
    int year = 0, month = 0, day = 0;
    bool leap = false;
};

inline std::optional<LunarDate> ReadLunarText(std::u16string_view text) {
    if (text.size() != 8 && text.size() != 9) return std::nullopt;
    LunarDate date;
    for (std::size_t i = 0; i < 4; ++i) {
        if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
        date.year = date.year * 10 + (text[i] - u'0');
    }
    date.leap = text.size() == 9;
    if (date.leap && text[4] != u'闰') return std::nullopt;
    const auto rest = text.substr(date.leap ? 5 : 4);
    for (int m = 1; m <= 12; ++m) {
        if (rest.substr(0, 1) == reference::MonthNames[m - 1]) date.month = m;
    }
    if (date.month == 0 || rest[1] != u'月') return std::nullopt;
    for (int d = 1; d <= 30; ++d) {
        if (rest.substr(2) == reference::DayNames[d - 1]) date.day = d;
    }
    if (date.day == 0) return std::nullopt;
    return date;
}

// Reads "yyyy/M/d": a four-digit year, month and day without leading zeros, naming a real date.
inline std::optional<std::chrono::year_month_day> ReadShortDate(std::u16string_view text) {
    int fields[3] = {0, 0, 0};
    std::size_t digits[3] = {0, 0, 0};
    std::size_t field = 0;
    for (const char16_t c : text) {
        if (c == u'/') {
            if (++field > 2) return std::nullopt;
        } else if (c >= u'0' && c <= u'9' && digits[field] < 4) {
            if (digits[field] > 0 && fields[field] == 0) return std::nullopt;  // a leading zero
            fields[field] = fields[field] * 10 + (c - u'0');
            ++digits[field];
        } else {
            return std::nullopt;
        }
    }
    if (field != 2 || digits[0] != 4 || digits[1] == 0 || digits[1] > 2 || digits[2] == 0 || digits[2] > 2) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{fields[0]},
                                           std::chrono::month{static_cast<unsigned>(fields[1])},
                                           std::chrono::day{static_cast<unsigned>(fields[2])}};
    if (!date.ok()) return std::nullopt;
    return date;
}

}  // namespace oracle
