// A program of someone else's, built against the installed calendar library: the typed conversions both ways and the
// almanac, printed for scripts/test-packages to compare with the calendar.
#include <lunar_calendar/almanac.h>
#include <lunar_calendar/conversion.h>

#include <chrono>
#include <iostream>
#include <string>

namespace lc = lunar_calendar;
using namespace std::chrono;

// "2014 闰九月初一".
std::string LunarText(const lc::LunarDate& date) {
    return std::to_string(date.year) + ' ' + (date.leap ? lc::ToUtf8(lc::LeapMarker) : "") +
           lc::ToUtf8(lc::LunarMonthName(date.month)) + lc::ToUtf8(lc::MonthSuffix) +
           lc::ToUtf8(lc::LunarDayName(date.day));
}

int main() {
    const auto lunar = lc::ToLunar(2014y / October / 24);
    std::cout << "2014-10-24 -> " << (lunar ? LunarText(*lunar) : "no lunar date") << '\n';

    std::cout << "2026-12-22 -> " << lc::ToUtf8(lc::SolarTermName(2026y / December / 22)) << '\n';

    // 2033's leap month follows its eleventh, 冬月, and has 29 days.
    const lc::LunarDate lastDay{.year = 2033, .month = 11, .leap = true, .day = 30};
    const lc::ToSolarResult solar = lc::ToSolar(lastDay);
    std::cout << "2033 闰冬月三十 -> ";
    if (solar) {
        const year_month_day date = *solar;
        std::cout << static_cast<int>(date.year()) << '-' << static_cast<unsigned>(date.month()) << '-'
                  << static_cast<unsigned>(date.day()) << '\n';
    } else {
        std::cout << "no date: "
                  << (solar.error() == lc::ToSolarError::DayBeyondMonth ? "DayBeyondMonth" : "OutOfRange") << '\n';
    }
    return 0;
}
