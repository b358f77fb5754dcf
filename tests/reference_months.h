// The reference list of lunar months (first day, length, leap) that the tests compare the program against.
#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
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
    std::ifstream file(LUNAR_REFERENCE_FILE);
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

inline std::u16string Ascii(const std::string& text) { return {text.begin(), text.end()}; }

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

}  // namespace reference
