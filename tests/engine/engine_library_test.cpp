// The library's everyday jobs against the reference lists: a year's leap month and month lengths, no date for a
// leap month the year lacks, a date as text and back, anniversaries, a year's solar terms and the day in China.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lunar_calendar.h"
#include "lunar_calendar/anniversary.h"
#include "lunar_calendar/text.h"
#include "reference_months.h"

namespace lc = lunar_calendar;
using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

namespace {

std::string Utf8(std::u16string_view text) {
    return lc::ToUtf8(text);
}

const reference::LunarMonth* ReferenceMonth(int y, int month, bool leap) {
    const auto& months = reference::Reference().months;
    const auto found = months.find({y, month, leap});
    return found == months.end() ? nullptr : &found->second;
}

// Each year's leap month and the length of each of its months, regular and leap, as the reference list has them;
// nothing for a month the year lacks and outside the calendar.
TEST(YearFacts, LeapMonthAndMonthLengthOfEveryMonth) {
    int months = 0;
    for (int y = lc::FirstTableYear; y <= lc::LastTableYear; ++y) {
        SCOPED_TRACE(y);
        std::optional<int> leapMonth;
        for (int month = 1; month <= 12; ++month) {
            for (const bool leap : {false, true}) {
                const auto* m = ReferenceMonth(y, month, leap);
                EXPECT_EQ(lc::MonthLength(y, month, leap), m ? std::optional(m->days) : std::nullopt) << month << leap;
                months += m ? 1 : 0;
                if (m && leap) leapMonth = month;
            }
        }
        EXPECT_EQ(lc::LeapMonth(y), leapMonth);
    }
    EXPECT_EQ(months, 2498);
    EXPECT_EQ(lc::LeapMonth(2025), 6);
    EXPECT_EQ(lc::LeapMonth(2033), 11);
    for (const int outside : {1898, 2101, 0, INT_MIN, INT_MAX}) {
        EXPECT_EQ(lc::LeapMonth(outside), std::nullopt) << outside;
        EXPECT_EQ(lc::MonthLength(outside, 1, false), std::nullopt) << outside;
    }
    for (const int month : {0, 13, -1, INT_MIN, INT_MAX}) EXPECT_EQ(lc::MonthLength(2025, month, false), std::nullopt);
}

// Every (year, month) of the calendar without that leap month: no date for its leap month, on its first day as on
// its 30th; the window's own conversion keeps giving the regular month.
TEST(YearFacts, NoDateForEveryLeapMonthTheYearLacks) {
    int pairs = 0;
    for (int y = lc::FirstTableYear; y <= lc::LastTableYear; ++y) {
        for (int month = 1; month <= 12; ++month) {
            if (ReferenceMonth(y, month, true)) continue;
            ++pairs;
            for (const int day : {1, 30}) {
                EXPECT_EQ(lc::ToSolar({y, month, true, day}).error(), lc::ToSolarError::NoSuchLeapMonth)
                    << y << '/' << month << '/' << day;
            }
            EXPECT_EQ(*lc::ToSolarByDesign({y, month, true, 1}),
                      year_month_day{ReferenceMonth(y, month, false)->firstDay})
                << y << '/' << month;
        }
    }
    EXPECT_EQ(pairs, 2350);
}

TEST(ToSolarResult, ValueAndValueOrAsStdExpectedHasThem) {
    const year_month_day otherwise = year{2000} / 1 / 1;
    const lc::ToSolarResult date = lc::ToSolar({2014, 9, true, 1});
    EXPECT_EQ(date.value(), year{2014} / 10 / 24);
    EXPECT_EQ(date.value_or(otherwise), year{2014} / 10 / 24);
    for (const auto& [lunar, error] : {std::pair{lc::LunarDate{2025, 5, true, 1}, lc::ToSolarError::NoSuchLeapMonth},
                                       std::pair{lc::LunarDate{2014, 1, false, 30}, lc::ToSolarError::DayBeyondMonth},
                                       std::pair{lc::LunarDate{2101, 1, false, 1}, lc::ToSolarError::OutOfRange}}) {
        const lc::ToSolarResult none = lc::ToSolar(lunar);
        EXPECT_EQ(none.value_or(otherwise), otherwise);
        EXPECT_EQ(*none, year_month_day{});  // operator* as it was
        try {
            (void)none.value();
            ADD_FAILURE() << "value() threw nothing for " << lunar;
        } catch (const lc::BadToSolarAccess& e) {
            EXPECT_EQ(e.error(), error);
            EXPECT_NE(std::string(e.what()), "");
        }
        EXPECT_THROW((void)none.value(), std::exception);
    }
}

// Every lunar date of the calendar as text, the reference's text with 年 after the year, and read back.
TEST(LunarText, EveryDateOfTheCalendarWrittenAndReadBack) {
    int dates = 0;
    for (const auto& m : reference::LoadLunarMonths()) {
        for (int day = 1; day <= m.days; ++day) {
            const lc::LunarDate date{m.year, m.month, m.leap, day};
            const std::u16string plain =
                reference::LunarText(m.year, m.month, m.leap, day);  // the year's 4 digits first
            const std::u16string expected = plain.substr(0, 4) + u"年" + plain.substr(4);
            const std::u16string text = lc::ToText(date);
            ASSERT_EQ(text, expected) << Utf8(expected);
            ASSERT_EQ(lc::ParseLunarDate(text), date) << Utf8(text);
            ++dates;
        }
    }
    EXPECT_EQ(dates, 73767);  // 73,414 Gregorian days, lunar 1899's 325 before them, 2100's 28 after
    std::ostringstream out;
    out << lc::LunarDate{2014, 9, true, 1} << ' ' << lc::LunarDate{2026, 11, false, 25};
    EXPECT_EQ(out.str(), "2014年闰九月初一 2026年冬月廿五");
    // Any year; no text for a month or a day with no name.
    EXPECT_EQ(lc::ToText({-5, 1, false, 1}), u"-5年正月初一");
    EXPECT_EQ(lc::ToText({INT_MIN, 12, true, 30}), u"-2147483648年闰腊月三十");
    for (const lc::LunarDate unnamed : {lc::LunarDate{2014, 0, false, 1}, lc::LunarDate{2014, 13, false, 1},
                                        lc::LunarDate{2014, 1, false, 0}, lc::LunarDate{2014, 1, false, 31}}) {
        EXPECT_EQ(lc::ToText(unnamed), u"");
    }
}

TEST(LunarText, ReadsTheFormsDatesAreWrittenInAndNothingElse) {
    const std::pair<std::u16string_view, std::optional<lc::LunarDate>> cases[] = {
        {u"2014年闰九月初一", lc::LunarDate{2014, 9, true, 1}},
        {u"2014闰九月初一", lc::LunarDate{2014, 9, true, 1}},  // as the window writes it
        {u"农历2014年闰九月初一", lc::LunarDate{2014, 9, true, 1}},
        {u"农历2026冬月廿五", lc::LunarDate{2026, 11, false, 25}},
        {u"2026年十一月二十五", lc::LunarDate{2026, 11, false, 25}},
        {u"2026年十二月二十九", lc::LunarDate{2026, 12, false, 29}},
        {u"2026年一月二十一", lc::LunarDate{2026, 1, false, 21}},
        {u"2026年闰十一月初十", lc::LunarDate{2026, 11, true, 10}},
        {u"2026年十月十一", lc::LunarDate{2026, 10, false, 11}},
        {u"2026年十月二十", lc::LunarDate{2026, 10, false, 20}},
        {u"2026年腊月三十", lc::LunarDate{2026, 12, false, 30}},
        {u"2025年闰五月初一", lc::LunarDate{2025, 5, true, 1}},  // the shape only: 2025 has no leap fifth month
        {u"0年正月初一", lc::LunarDate{0, 1, false, 1}},
        {u"-2147483648年正月初一", lc::LunarDate{INT_MIN, 1, false, 1}},
        {u"2147483647年正月初一", lc::LunarDate{INT_MAX, 1, false, 1}},
        {u"2147483648年正月初一", {}},
        {u"-2147483649年正月初一", {}},
        {u"02014年九月初一", {}},
        {u"-0年九月初一", {}},
        {u"+2014年九月初一", {}},
        {u"２０１４年九月初一", {}},
        {u"二〇一四年九月初一", {}},
        {u"年九月初一", {}},
        {u"九月初一", {}},
        {u"2014年九初一", {}},
        {u"2014年九月", {}},
        {u"2014年九月初", {}},
        {u"2014年九月三十一", {}},
        {u"2014年九月二十十", {}},
        {u"2014年九月二十零", {}},
        {u"2014年十三月初一", {}},
        {u"2014年闰闰九月初一", {}},
        {u"2014年年九月初一", {}},
        {u"闰2014年九月初一", {}},
        {u"农历农历2014年九月初一", {}},
        {u" 2014年九月初一", {}},
        {u"2014年九月初一 ", {}},
        {u"2014 年九月初一", {}},
        {u"2014年九月初一日", {}},
        {u"2014年九月廿", {}},
        {u"公历2014年九月初一", {}},
        {u"", {}},
    };
    for (const auto& [text, date] : cases) EXPECT_EQ(lc::ParseLunarDate(text), date) << Utf8(text);
}

// The anniversary in a year as the reference list gives it: the leap month where the year's follows the birth
// month, the month's last day where it is shorter.
std::optional<year_month_day> ReferenceAnniversary(int y, const lc::LunarDate& born) {
    const auto* m = born.leap ? ReferenceMonth(y, born.month, true) : nullptr;
    if (!m) m = ReferenceMonth(y, born.month, false);
    if (!m) return std::nullopt;
    return year_month_day{m->firstDay + days{std::min(born.day, m->days) - 1}};
}

const lc::LunarDate BirthDates[] = {
    {1990, 1, false, 1},                           // 正月初一
    {1987, 6, true, 30},                           // the thirtieth of a leap sixth month
    {2014, 9, true, 1},                            // a leap month
    {2020, 4, true, 15},                           // another
    {2000, 12, false, 30},                         // 腊月三十
    {1999, 8, false, 15},  {1975, 11, false, 30},  // 冬月三十
};

TEST(Anniversaries, InEveryYearOfTheCalendar) {
    for (const auto& born : BirthDates) {
        for (int y = lc::FirstTableYear; y <= lc::LastTableYear; ++y) {
            ASSERT_EQ(lc::AnniversaryIn(y, born), ReferenceAnniversary(y, born)) << born << " in " << y;
        }
        EXPECT_EQ(lc::AnniversaryIn(1898, born), std::nullopt);
        EXPECT_EQ(lc::AnniversaryIn(2101, born), std::nullopt);
    }
    // date.year is not read; a month or a day out of range has none.
    EXPECT_EQ(lc::AnniversaryIn(2026, {-7, 1, false, 1}), year{2026} / 2 / 17);
    EXPECT_EQ(lc::AnniversaryIn(2024, {2000, 12, false, 30}), year{2025} / 1 / 28);  // a 29-day 腊月: its 廿九
    EXPECT_EQ(lc::AnniversaryIn(2025, {1987, 6, true, 30}), year{2025} / 8 / 22);    // 2025's leap sixth: 29 days
    EXPECT_EQ(lc::AnniversaryIn(2026, {2014, 9, true, 1}), year{2026} / 10 / 10);    // no leap ninth: the ninth
    for (const lc::LunarDate outside : {lc::LunarDate{0, 0, false, 1}, lc::LunarDate{0, 13, false, 1},
                                        lc::LunarDate{0, 1, false, 0}, lc::LunarDate{0, 1, false, 31}}) {
        EXPECT_EQ(lc::AnniversaryIn(2026, outside), std::nullopt);
        EXPECT_EQ(lc::NextAnniversary(outside, year{2026} / 1 / 1), std::nullopt);
    }
}

TEST(Anniversaries, NextFromDaysSpreadOverTheCalendar) {
    const sys_days first{year{1899} / 2 / 10}, last{year{2101} / 1 / 28};  // lunar 1899's first day, 2100's last
    for (const auto& born : BirthDates) {
        std::vector<sys_days> all;
        for (int y = lc::FirstTableYear; y <= lc::LastTableYear; ++y) all.push_back(*ReferenceAnniversary(y, born));
        for (sys_days from = first; from <= last; from += days{5}) {
            const auto next = std::lower_bound(all.begin(), all.end(), from);
            const auto expected = next == all.end() ? std::nullopt : std::optional(year_month_day{*next});
            ASSERT_EQ(lc::NextAnniversary(born, year_month_day{from}), expected)
                << born << " from " << Utf8(reference::ShortDate(year_month_day{from}));
        }
        // On the day itself, and the day after it, the calendar's last.
        EXPECT_EQ(lc::NextAnniversary(born, year_month_day{all.back()}), year_month_day{all.back()});
        EXPECT_EQ(lc::NextAnniversary(born, year_month_day{all.back() + days{1}}), std::nullopt);
        EXPECT_EQ(lc::NextAnniversary(born, year_month_day{first - days{1}}), std::nullopt);
        EXPECT_EQ(lc::NextAnniversary(born, year{30000} / 1 / 1), std::nullopt);
        EXPECT_EQ(lc::NextAnniversary(born, year{2026} / 2 / 30), std::nullopt);
    }
    EXPECT_EQ(lc::NextAnniversary({1990, 1, false, 1}, year{2026} / 2 / 17), year{2026} / 2 / 17);
    EXPECT_EQ(lc::NextAnniversary({1990, 1, false, 1}, year{2026} / 2 / 18), year{2027} / 2 / 6);
}

// All 4,824 terms of the reference list on their days; nothing for any other year or index.
TEST(SolarTermDates, EveryTermOf1900To2100) {
    int terms = 0;
    for (const auto& [day, name] : reference::LoadSolarTerms()) {
        const year_month_day date{day};
        const auto index = static_cast<int>(lc::SolarTermNames.find(name) / 2);
        ASSERT_EQ(lc::SolarTermDate(static_cast<int>(date.year()), index), date) << Utf8(name);
        ++terms;
    }
    EXPECT_EQ(terms, 4824);
    EXPECT_EQ(lc::SolarTermDate(2026, 23), year{2026} / 12 / 22);
    for (const auto& [y, index] : {std::pair{1899, 0}, std::pair{2101, 0}, std::pair{2026, -1}, std::pair{2026, 24},
                                   std::pair{INT_MIN, INT_MIN}, std::pair{INT_MAX, INT_MAX}}) {
        EXPECT_EQ(lc::SolarTermDate(y, index), std::nullopt) << y << ' ' << index;
    }
}

// The day in China, eight hours ahead of UTC, around its midnight; and the clock's ends.
TEST(DateInChina, ChangesAtMidnightInChina) {
    using namespace std::chrono;
    const auto at = [](sys_days day, seconds time) { return system_clock::time_point{day} + time; };
    const std::pair<system_clock::time_point, year_month_day> cases[] = {
        {at(year{2026} / 12 / 21, hours{15} + minutes{59} + seconds{59}), year{2026} / 12 / 21},
        {at(year{2026} / 12 / 21, hours{16}), year{2026} / 12 / 22},
        {at(year{2026} / 12 / 21, hours{23} + minutes{59} + seconds{59}), year{2026} / 12 / 22},
        {at(year{2026} / 12 / 22, hours{0}), year{2026} / 12 / 22},
        {at(year{1970} / 1 / 1, hours{0}), year{1970} / 1 / 1},
        {at(year{1969} / 12 / 31, hours{16}), year{1970} / 1 / 1},
        {at(year{1969} / 12 / 31, hours{16}) - nanoseconds{1}, year{1969} / 12 / 31},
        {at(year{1969} / 12 / 31, hours{0}), year{1969} / 12 / 31},
        {at(year{1900} / 1 / 30, hours{16}), year{1900} / 1 / 31},
    };
    for (const auto& [time, date] : cases) {
        EXPECT_EQ(lc::DateInChina(time), date) << time.time_since_epoch().count();
    }
    EXPECT_TRUE(lc::DateInChina(system_clock::time_point::max()).ok());
    EXPECT_TRUE(lc::DateInChina(system_clock::time_point::min()).ok());
    EXPECT_EQ(lc::ToLunar(lc::DateInChina(at(year{2026} / 2 / 16, hours{16}))), (lc::LunarDate{2026, 1, false, 1}));
}

}  // namespace
