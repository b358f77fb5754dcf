// The year table, its decoding, the calendar's names, the festivals and the Gregorian month lengths.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

#include "lunar_calendar.h"
#include "lunar_calendar_detail.h"
#include "reference_months.h"

namespace lc = lunar_calendar;

namespace {

struct DecodeCase {
    std::u16string_view entry;
    std::u16string_view record;
};

TEST(DecodeYearEntry, UnpacksBitsLeapMonthAndNewYear) {
    const DecodeCase cases[] = {
        {u"AB500D2", u"101010110101000210"},  // 1899: no leap month, New Year 10 February
        {u"4BD0883", u"010010111101080131"},  // 1900: leap month after month 8, of 29 days
        {u"4AB0B83", u"0100101010110B0131"},  // leap month number "B", month 11
        {u"B270ACA",
         u"101100100111"
         u"0A0202"},                          // leap month after month 10, New Year 2 February
        {u"D5200D1", u"110101010010000209"},  // 2100, the last entry
        {u"655147D", u"011001010101140125"},  // a 30-day leap month
        {u"ab500d2", u"101010110101000210"},  // lower-case hexadecimal reads the same
    };
    for (const auto& c : cases)
        EXPECT_EQ(lc::DecodeYearEntry(c.entry), c.record) << std::string(c.entry.begin(), c.entry.end());
}

TEST(DecodeYearEntry, MalformedEntryGivesEmptyText) {
    const std::u16string_view cases[] = {
        u"",         u"AB500D",  u"AB500D22",  // wrong length
        u"AG500D2",  u"AB5 0D2", u"AB500DZ",   // no hexadecimal digit
        u"AB520D2",                            // a leap month of neither 29 nor 30 days
        u"AB50DD2",                            // leap month 13
        u"AB50063",  u"AB50000", u"AB50133",   // New Year on 99, 0 and 307: no date in January or February
        u"ＡB500D2",                           // full-width letter
    };
    for (const auto entry : cases)
        EXPECT_EQ(lc::DecodeYearEntry(entry), u"") << std::string(entry.begin(), entry.end());
}

TEST(LunarYearTable, EveryEntryDecodesToAYearRecordThatMatchesTheReference) {
    const auto months = reference::LoadLunarMonths();
    ASSERT_EQ(lc::detail::LunarYearTable.size(), 1615U);
    for (int year = lc::FirstTableYear; year <= lc::LastTableYear; ++year) {
        SCOPED_TRACE(year);
        const auto entry = lc::detail::LunarYearTable.substr(static_cast<std::size_t>(year - 1899) * 8, 7);
        const std::u16string record = lc::DecodeYearEntry(entry);
        ASSERT_EQ(record.size(), 18U);

        std::u16string expectedBits;
        char16_t leapDigit = u'0';
        int leapMonth = 0;
        std::chrono::sys_days newYear{};
        for (const auto& m : months) {
            if (m.year != year) continue;
            if (m.month == 1 && !m.leap) newYear = m.firstDay;
            if (m.leap) {
                leapMonth = m.month;
                leapDigit = m.days == 30 ? u'1' : u'0';
            } else {
                expectedBits += m.days == 30 ? u'1' : u'0';
            }
        }
        ASSERT_EQ(expectedBits.size(), 12U);
        EXPECT_EQ(record.substr(0, 12), expectedBits);
        EXPECT_EQ(record[12], leapDigit);
        EXPECT_EQ(record[13], u"0123456789ABC"[leapMonth]);
        const std::chrono::year_month_day ny{newYear};
        const unsigned monthDay = static_cast<unsigned>(ny.month()) * 100 + static_cast<unsigned>(ny.day());
        EXPECT_EQ(record[14], u'0');
        EXPECT_EQ(record.substr(15), reference::Ascii(std::to_string(monthDay)));
    }
}

// The names by the calendar's own counting rule, not by the engine's strings: months 1-10 are the numerals (the
// first is 正), 11 and 12 are 冬 and 腊; days 1-10 are 初 and a numeral, 11-19 十 and one, 20 二十, 21-29 廿 and one,
// 30 三十.
TEST(CalendarTexts, NamesFollowTheCalendarsCountingRule) {
    const std::u16string_view numerals = u"一二三四五六七八九十";
    const auto numeral = [&](int n) { return numerals.substr(static_cast<std::size_t>(n - 1), 1); };
    for (int month = 1; month <= 12; ++month) {
        const std::u16string_view expected = month == 1    ? u"正"
                                             : month == 11 ? u"冬"
                                             : month == 12 ? u"腊"
                                                           : numeral(month);
        EXPECT_EQ(lc::LunarMonthName(month), expected) << month;
    }
    for (int day = 1; day <= 30; ++day) {
        // The two characters of the name, the tens and the units.
        std::u16string expected;
        if (day <= 10) {
            expected.append(u"初").append(numeral(day));
        } else if (day < 20) {
            expected.append(u"十").append(numeral(day - 10));
        } else if (day == 20 || day == 30) {
            expected.append(numeral(day / 10)).append(u"十");
        } else {
            expected.append(u"廿").append(numeral(day - 20));
        }
        EXPECT_EQ(lc::LunarDayName(day), expected) << day;
    }
}

// UTF-8 as the standard's own conversion of u8 literals writes it, from one to four bytes a character; a surrogate
// without its pair is no character and becomes U+FFFD.
TEST(ToUtf8, WritesEachCharacterInUtf8) {
    struct Utf8Case {
        std::u16string_view text;
        std::u8string_view utf8;
    };
    const Utf8Case cases[] = {
        {u"", u8""},
        {u"2014", u8"2014"},
        {u"\u00e9", u8"\u00e9"},
        {u"闰九月初一", u8"闰九月初一"},
        {u"\U0001F40E", u8"\U0001F40E"},
        {std::u16string_view(u"\xD83D x", 3), u8"\uFFFD x"},
        {std::u16string_view(u"\xDC0E", 1), u8"\uFFFD"},
        {std::u16string_view(u"a\xD83D", 2), u8"a\uFFFD"},
    };
    for (const auto& [text, utf8] : cases) {
        const std::string expected(utf8.begin(), utf8.end());
        EXPECT_EQ(lc::ToUtf8(text), expected) << expected;
    }
}

// The design's month tables, spoilt and filled again, hold what the Gregorian calendar says of each month.
TEST(FillCalendarTables, RestoresTheMonthTables) {
    lc::MonthDays.fill(-1);
    lc::LeapMonthDays.fill(-1);
    for (auto& label : lc::MonthLabels) label.push_back(u'x');
    lc::FillCalendarTables();
    EXPECT_EQ(lc::MonthDays[0], 0);
    EXPECT_EQ(lc::LeapMonthDays[0], 0);
    EXPECT_EQ(lc::MonthLabels[0], u"");
    using namespace std::chrono;
    for (unsigned m = 1; m <= 12; ++m) {
        const auto index = static_cast<std::size_t>(m);
        EXPECT_EQ(lc::MonthDays[index], static_cast<int>(unsigned{(year{2001} / month{m} / last).day()})) << m;
        EXPECT_EQ(lc::LeapMonthDays[index], static_cast<int>(unsigned{(year{2000} / month{m} / last).day()})) << m;
        const std::string label = std::to_string(m);
        EXPECT_EQ(lc::MonthLabels[index], std::u16string(label.begin(), label.end())) << m;
    }
}

TEST(SolarMonthLength, FollowsTheGregorianLeapYearRule) {
    struct Case {
        std::int32_t year, month;
        std::int16_t days;
    };
    const Case cases[] = {
        {2012, 2, 29}, {2014, 2, 28},  {2000, 2, 29}, {1900, 2, 28}, {2100, 2, 28}, {2014, 1, 31},
        {2014, 4, 30}, {2014, 12, 31}, {2014, 0, 0},  {2012, 0, 0},  {-4, 2, 29},   {-1, 2, 28},
    };
    for (const auto& c : cases) EXPECT_EQ(lc::SolarMonthLength(c.year, c.month), c.days) << c.year << '/' << c.month;
}

TEST(SolarMonthLength, ExtremeArgumentsStayInsideTheTable) {
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t year, month;
        std::int16_t days;
    };
    const Case cases[] = {{2014, 13, 0},
                          {2014, -1, 0},
                          {2014, max, 0},
                          {2014, min, 0},
                          {min, min, 0},
                          {max, max, 0},
                          {max, 2, 28},
                          {min, 2, 29},
                          {min, 12, 31},
                          // Years past std::chrono's, whose leap years are not those they give cut to 16 bits.
                          {65636, 2, 29},
                          {100100, 2, 28}};
    for (const auto& c : cases) EXPECT_EQ(lc::SolarMonthLength(c.year, c.month), c.days) << c.year << '/' << c.month;
}

}  // namespace

namespace {

struct YearNameCase {
    int year;
    std::u16string_view name, animal;
};

TEST(LunarYearName, AnchorYearsOfTheCycle) {
    const YearNameCase cases[] = {
        {1984, u"甲子", u"鼠"}, {1899, u"己亥", u"猪"}, {1900, u"庚子", u"鼠"},
        {2014, u"甲午", u"马"}, {2026, u"丙午", u"马"}, {2100, u"庚申", u"猴"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lc::LunarYearName(c.year), c.name) << c.year;
        EXPECT_EQ(lc::ZodiacAnimal(c.year), c.animal) << c.year;
    }
}

// Each year's stem and branch are those of the year before, each moved on by one: sixty years repeat.
TEST(LunarYearName, EveryYearOfTheTableFollowsTheYearBefore) {
    const auto stem = [](int year) { return lc::HeavenlyStems.find(lc::LunarYearName(year).at(0)); };
    const auto branch = [](int year) { return lc::EarthlyBranches.find(lc::LunarYearName(year).at(1)); };
    for (int year = lc::FirstTableYear + 1; year <= lc::LastTableYear; ++year) {
        SCOPED_TRACE(year);
        ASSERT_EQ(lc::LunarYearName(year).size(), 2U);
        EXPECT_EQ(stem(year), (stem(year - 1) + 1) % 10);
        EXPECT_EQ(branch(year), (branch(year - 1) + 1) % 12);
        EXPECT_EQ(lc::ZodiacAnimal(year).at(0), lc::ZodiacAnimals.at(branch(year)));
        if (year - 60 >= lc::FirstTableYear) {
            EXPECT_EQ(lc::LunarYearName(year), lc::LunarYearName(year - 60));
        }
    }
    for (const int outside : {1898, 2101, 0, -2026}) {
        EXPECT_EQ(lc::LunarYearName(outside), u"") << outside;
        EXPECT_EQ(lc::ZodiacAnimal(outside), u"") << outside;
    }
}

TEST(WeekdayName, OfGregorianDates) {
    using std::chrono::year;
    const std::pair<std::chrono::year_month_day, std::u16string_view> cases[] = {
        {year{2026} / 12 / 22, u"星期二"}, {year{1900} / 1 / 1, u"星期一"},   {year{2000} / 2 / 29, u"星期二"},
        {year{2100} / 12 / 31, u"星期五"}, {year{2014} / 10 / 24, u"星期五"}, {year{1970} / 1 / 1, u"星期四"},
        {year{2014} / 2 / 30, u""},        {year{2014} / 13 / 1, u""},
    };
    for (const auto& [date, name] : cases) EXPECT_EQ(lc::WeekdayName(date), name);
}

// Each festival once; 除夕 on the last day of 腊月, 廿九 or 三十; nothing in a leap month, on a day the month lacks or
// outside the table.
TEST(LunarFestivalName, FollowsTheCalendarsRules) {
    struct FestivalCase {
        int year, month, day;
        bool leap;
        std::u16string_view name;
    };
    const FestivalCase cases[] = {
        // Each festival once.
        {2026, 1, 1, false, u"春节"},
        {2026, 1, 15, false, u"元宵节"},
        {2026, 2, 2, false, u"龙抬头"},
        {2026, 5, 5, false, u"端午节"},
        {2026, 7, 7, false, u"七夕节"},
        {2026, 7, 15, false, u"中元节"},
        {2026, 8, 15, false, u"中秋节"},
        {2026, 9, 9, false, u"重阳节"},
        {2026, 12, 8, false, u"腊八节"},
        {2026, 12, 23, false, u"小年"},
        {2026, 8, 14, false, u""},
        {2026, 1, 2, false, u""},
        // 除夕 in a 29-day 腊月, which has no 三十, and in a 30-day one after a leap month.
        {2024, 12, 29, false, u"除夕"},
        {2024, 12, 30, false, u""},
        {2014, 12, 30, false, u"除夕"},
        {2014, 12, 29, false, u""},
        // The leap months after festivals' months, and a leap month the year does not have.
        {2009, 5, 5, true, u""},
        {2009, 5, 5, false, u"端午节"},
        {2006, 7, 7, true, u""},
        {2006, 7, 15, true, u""},
        {1995, 8, 15, true, u""},
        {2014, 9, 9, true, u""},
        {2014, 9, 9, false, u"重阳节"},
        {2026, 8, 15, true, u""},
        // The table's first year and its last, and beyond them.
        {1899, 1, 1, false, u"春节"},
        {1899, 12, 30, false, u"除夕"},
        {2100, 12, 29, false, u"除夕"},
        {2100, 12, 30, false, u""},
        {1898, 1, 1, false, u""},
        {2101, 1, 1, false, u""},
        // No such month or day.
        {2026, 0, 1, false, u""},
        {2026, 13, 1, false, u""},
        {2026, 1, 0, false, u""},
        {2026, 12, 31, false, u""},
        {2026, -12, -23, false, u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lc::LunarFestivalName({c.year, c.month, c.leap, c.day}), c.name)
            << c.year << '/' << c.month << '/' << c.day << (c.leap ? " leap" : "");
    }
}

}  // namespace
