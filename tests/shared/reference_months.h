// The reference list of lunar months (first day, length, leap) that the tests and fuzzers hold the program to, the
// reference list of solar term days, and readers of the program's date texts that do not rely on the program.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace reference {

struct LunarMonth {
    int year = 0;
    int month = 0;
    bool leap = false;
    std::chrono::sys_days firstDay;
    int days = 0;
};

inline std::vector<LunarMonth> LoadLunarMonths() {
    // The path is UTF-8; given as bytes, Windows would read it in its code page.
    std::ifstream file(std::filesystem::path(reinterpret_cast<const char8_t*>(LUNAR_REFERENCE_FILE)));
    if (!file) throw std::runtime_error("cannot open " LUNAR_REFERENCE_FILE);
    std::vector<LunarMonth> months;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream fields(line);
        LunarMonth row;
        int leap = 0, y = 0, m = 0, d = 0;
        char dash1 = 0, dash2 = 0;
        fields >> row.year >> row.month >> leap >> y >> dash1 >> m >> dash2 >> d >> row.days;
        if (!fields || dash1 != '-' || dash2 != '-') throw std::runtime_error("bad reference line: " + line);
        row.leap = leap != 0;
        row.firstDay = std::chrono::year{y} / m / d;
        months.push_back(row);
    }
    return months;
}

// The day of each solar term of 1900-2100 and its name ("冬至"), from the reference list of terms.
inline std::map<std::chrono::sys_days, std::u16string> LoadSolarTerms() {
    std::ifstream file(std::filesystem::path(reinterpret_cast<const char8_t*>(LUNAR_SOLAR_TERMS_FILE)));
    if (!file) throw std::runtime_error("cannot open " LUNAR_SOLAR_TERMS_FILE);
    std::map<std::chrono::sys_days, std::u16string> terms;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#') continue;
        int y = 0, m = 0, d = 0;
        char dash1 = 0, dash2 = 0, tab = 0;
        std::istringstream fields(line);
        fields >> y >> dash1 >> m >> dash2 >> d >> std::noskipws >> tab;
        std::string utf8;
        std::getline(fields, utf8);
        // Two characters of three UTF-8 bytes each: the names are all in the Basic Multilingual Plane.
        if (!fields || dash1 != '-' || dash2 != '-' || tab != '\t' || utf8.size() != 6) {
            throw std::runtime_error("bad solar term line: " + line);
        }
        std::u16string name;
        for (std::size_t i = 0; i < utf8.size(); i += 3) {
            const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[i + k]); };
            if ((byte(0) & 0xF0) != 0xE0 || (byte(1) & 0xC0) != 0x80 || (byte(2) & 0xC0) != 0x80) {
                throw std::runtime_error("bad solar term name: " + line);
            }
            name += static_cast<char16_t>((byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F));
        }
        if (!terms.emplace(std::chrono::year{y} / m / d, name).second) {
            throw std::runtime_error("two terms on one day: " + line);
        }
    }
    return terms;
}

inline std::u16string Ascii(const std::string& text) {
    return {text.begin(), text.end()};
}

// "2014 10 24", as the window passes a Gregorian date to the engine.
inline std::u16string SolarInput(std::chrono::year_month_day date) {
    return Ascii(std::to_string(static_cast<int>(date.year())) + ' ' +
                 std::to_string(static_cast<unsigned>(date.month())) + ' ' +
                 std::to_string(static_cast<unsigned>(date.day())));
}

// "2014/10/24", the engine's short date.
inline std::u16string ShortDate(std::chrono::year_month_day date) {
    return Ascii(std::to_string(static_cast<int>(date.year())) + '/' +
                 std::to_string(static_cast<unsigned>(date.month())) + '/' +
                 std::to_string(static_cast<unsigned>(date.day())));
}

inline constexpr std::u16string_view MonthNames[] = {u"正", u"二", u"三", u"四", u"五", u"六",
                                                     u"七", u"八", u"九", u"十", u"冬", u"腊"};
inline constexpr std::u16string_view DayNames[] = {
    u"初一", u"初二", u"初三", u"初四", u"初五", u"初六", u"初七", u"初八", u"初九", u"初十",
    u"十一", u"十二", u"十三", u"十四", u"十五", u"十六", u"十七", u"十八", u"十九", u"二十",
    u"廿一", u"廿二", u"廿三", u"廿四", u"廿五", u"廿六", u"廿七", u"廿八", u"廿九", u"三十"};

// "2014闰九月初一", built from the calendar's names without the engine's help.
inline std::u16string LunarText(int year, int month, bool leap, int day) {
    std::u16string text = Ascii(std::to_string(year));
    if (leap) text += u"闰";
    text += MonthNames[month - 1];
    text += u"月";
    text += DayNames[day - 1];
    return text;
}

// The reference list looked up by month and by day.
using std::chrono::sys_days;

struct MonthKey {
    int year, month;
    bool leap;
    auto operator<=>(const MonthKey&) const = default;
};

struct Calendar {
    std::map<MonthKey, LunarMonth> months;
    std::map<sys_days, LunarMonth> monthsByStart;

    Calendar() {
        for (const auto& m : LoadLunarMonths()) {
            months[{m.year, m.month, m.leap}] = m;
            monthsByStart[m.firstDay] = m;
        }
    }

    // The month that a lunar-to-solar conversion of (year, month, leap chosen) converts.
    const LunarMonth* Converted(int year, int month, bool leapChosen) const {
        if (leapChosen) {
            if (const auto it = months.find({year, month, true}); it != months.end()) return &it->second;
        }
        const auto it = months.find({year, month, false});
        return it == months.end() ? nullptr : &it->second;
    }

    // The lunar month holding a Gregorian day, if the list covers it.
    const LunarMonth* Holding(sys_days day) const {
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
        if (rest.substr(0, 1) == MonthNames[m - 1]) date.month = m;
    }
    if (date.month == 0 || rest[1] != u'月') return std::nullopt;
    for (int d = 1; d <= 30; ++d) {
        if (rest.substr(2) == DayNames[d - 1]) date.day = d;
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

}  // namespace reference
