// A program of someone else's, built against the installed calendar library: the typed conversions both ways, a
// year's facts, a date as text and back, a birthday, a year's terms, the day in China and the almanac, printed for
// scripts/test-packages to compare with the calendar.
#include <lunar_calendar/almanac.h>
#include <lunar_calendar/anniversary.h>
#include <lunar_calendar/conversion.h>
#include <lunar_calendar/text.h>

#include <chrono>
#include <exception>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace lc = lunar_calendar;
using namespace std::chrono;

namespace {

// The casts print bare numbers without padding, so 1 March 2026 comes out as 2026-3-1; streamed
// uncast, a month would print as its name.
std::string DateText(const year_month_day& date) {
    std::ostringstream text;
    text << static_cast<int>(date.year()) << '-' << static_cast<unsigned>(date.month()) << '-'
         << static_cast<unsigned>(date.day());
    return text.str();
}

// Takes what error() returns as it is: an empty optional means the conversion gave a date.
const char* ErrorName(std::optional<lc::ToSolarError> error) {
    if (!error) return "none";
    switch (*error) {
        case lc::ToSolarError::OutOfRange:
            return "OutOfRange";
        case lc::ToSolarError::DayBeyondMonth:
            return "DayBeyondMonth";
        case lc::ToSolarError::NoSuchLeapMonth:
            return "NoSuchLeapMonth";
    }
    // Reached only by a value outside the enumerators above; without a default label, compilers
    // can warn when a new enumerator has no case.
    return "?";
}

}  // namespace

int main() {
    const auto lunar = lc::ToLunar(2014y / October / 24);
    std::cout << "2014-10-24 -> ";
    if (lunar) {
        std::cout << *lunar << '\n';
    } else {
        std::cout << "no lunar date\n";
    }
    std::cout << "2026-12-22 -> " << lc::ToUtf8(lc::SolarTermName(2026y / December / 22)) << '\n';

    // 2033's leap month follows its eleventh, 冬月, and has 29 days; 2025's follows its sixth.
    const lc::ToSolarResult lastDay = lc::ToSolar({.year = 2033, .month = 11, .leap = true, .day = 30});
    std::cout << "2033 闰冬月三十 -> no date: " << ErrorName(lastDay.error()) << '\n';
    // The values stand in the order the designators above name: year, month, leap, day.
    const lc::ToSolarResult leapFifth = lc::ToSolar({2025, 5, true, 1});
    // A 2025-1-1 in this line is the fallback handed to value_or, not a converted date.
    std::cout << "2025 闰五月初一 -> no date: " << ErrorName(leapFifth.error()) << ", value_or "
              << DateText(leapFifth.value_or(2025y / January / 1)) << '\n';
    // Either branch prints one line, and the exception's message becomes part of the output.
    try {
        (void)leapFifth.value();
        std::cout << "value() threw nothing\n";
    } catch (const std::exception& e) {
        std::cout << "value() threw: " << e.what() << '\n';
    }
    // This value() stands outside the try: if it threw, the program would end here and print none
    // of the lines below.
    std::cout << "2025 闰六月初一 -> " << DateText(lc::ToSolar({2025, 6, true, 1}).value()) << '\n';
    std::cout << "2025: leap month after " << lc::LeapMonth(2025).value_or(0) << ", of "
              << lc::MonthLength(2025, 6, true).value_or(0)
              << " days; 2024: " << (lc::LeapMonth(2024) ? "a leap month" : "none") << '\n';

    const auto read = lc::ParseLunarDate(u"农历2026年十一月二十五");
    std::cout << "农历2026年十一月二十五 reads as " << (read ? lc::ToUtf8(lc::ToText(*read)) : "nothing") << '\n';

    // Not every lunar year has a leap sixth month or a thirtieth day in it, so both results are
    // tested before they are read.
    const lc::LunarDate born{1987, 6, true, 30};
    const auto birthday = lc::AnniversaryIn(2025, born);
    const auto next = lc::NextAnniversary(born, 2026y / March / 1);
    std::cout << "born " << born << ": 2025 -> " << (birthday ? DateText(*birthday) : "none")
              << ", next after 2026-3-1 -> " << (next ? DateText(*next) : "none") << '\n';

    // The label is fixed text, not looked up from 23: change the two together.
    const auto winter = lc::SolarTermDate(2026, 23);
    std::cout << "冬至 2026 -> " << (winter ? DateText(*winter) : "none") << '\n';
    // China is eight hours ahead of UTC, so 16:00 on the 21st is 24:00 there, the first instant of
    // 2026-12-22.
    std::cout << "2026-12-21 16:00 UTC -> " << DateText(lc::DateInChina(sys_days{2026y / December / 21} + 16h))
              << " in China\n";
    std::cout << "2026 中秋 -> " << lc::ToUtf8(lc::LunarFestivalName({2026, 8, false, 15})) << '\n';
    return 0;
}
