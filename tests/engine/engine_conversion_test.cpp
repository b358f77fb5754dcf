// Both conversions on the dates that matter: leap months, the table's ends, New Years, malformed input.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "lunar_calendar.h"
#include "lunar_calendar_detail.h"

namespace lc = lunar_calendar;

namespace {

std::string Narrow(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

struct SolarCase {
    std::u16string_view solar;
    std::u16string_view lunar;
};

TEST(SolarToLunar, ConvertsGregorianDates) {
    const SolarCase cases[] = {
        {u"2014 10 24", u"2014闰九月初一"},  // 2014 has a leap month after month 9
        {u"2014 11 22", u"2014十月初一"},
        {u"2014 9 24", u"2014九月初一"},
        {u"2025 7 25", u"2025闰六月初一"},
        {u"2025 6 25", u"2025六月初一"},
        {u"2025 4 27", u"2025三月三十"},
        {u"2013 6 12", u"2013五月初五"},  // Dragon Boat Festival
        {u"2033 12 22", u"2033闰冬月初一"},
        {u"1900 1 30", u"1899腊月三十"},  // before the New Year of 1900: lunar year 1899
        {u"1900 1 1", u"1899腊月初一"},
        {u"1900 1 31", u"1900正月初一"},
        {u"2014 10 05", u"2014九月十二"},  // leading zeros are read as the number
        {u"2014 10 5", u"2014九月十二"},
        {u"0002014 010 005", u"2014九月十二"},
        {u"2100 12 31", u"2100腊月初一"},
        {u"2015 2 18", u"2014腊月三十"},
        {u"2015 2 19", u"2015正月初一"},
        {u"2012 2 29", u"2012二月初八"},
        // The last days of years whose months the classic table made a day short.
        {u"1956 2 11", u"1955腊月三十"},
        {u"2034 2 18", u"2033腊月三十"},
        {u"2066 1 25", u"2065腊月三十"},
        {u"2069 1 22", u"2068腊月三十"},
        {u"2079 2 1", u"2078腊月三十"},
    };
    for (const auto& c : cases) EXPECT_EQ(lc::SolarToLunar(c.solar), c.lunar) << Narrow(c.solar);
}

TEST(SolarToLunar, RefusesWhatIsNoDateOfTheRange) {
    const std::u16string_view cases[] = {
        u"1899 12 31",
        u"2101 1 1",
        u"2014 2 30",
        u"2014 13 1",
        u"2014 0 1",
        u"2014 1 0",
        u"2014 4 31",
        u"1900 2 29",
        u"0 1 1",
        u"",
        u" ",
        u"2014",
        u"2014 10",
        u"2014 10 24 ",
        u" 2014 10 24",
        u"2014  10 24",
        u"2014\t10 24",
        u"2014-10-24",
        u"2014/10/24",
        u"+2014 10 24",
        u"2014 -10 24",
        u"2014 10 2a",
        u"２０１４ 10 24",
        u"2014 10 24 1",
        u"99999999999999999999999 10 24",
        u"67436 1 31",  // a year of five digits: 1900 once it is cut to 16 bits
        u"10000 1 31",
        u"2014 99999999999999999999999 1",
        u"2014 1 99999999999999999999999",
    };
    for (const auto solar : cases) EXPECT_EQ(lc::SolarToLunar(solar), u"") << Narrow(solar);
}

// A long run of digits is a number too large for any date, never the date it gives cut to 32 or 64 bits: each
// of these is 2^32 or 2^64 plus a field of 24 October 2014.
TEST(SolarToLunar, LongDigitRunsAreNoDateTheyWrapTo) {
    ASSERT_EQ(lc::SolarToLunar(u"2014 10 24"), u"2014闰九月初一");
    const std::u16string_view cases[] = {
        u"4294969310 10 24",           u"2014 4294967306 24",           u"2014 10 4294967320",
        u"18446744073709553630 10 24", u"2014 18446744073709551626 24", u"2014 10 18446744073709551640",
    };
    for (const auto solar : cases) EXPECT_EQ(lc::SolarToLunar(solar), u"") << Narrow(solar);
}

TEST(SolarToLunar, ToleratesNulAndSurrogatesInTheText) {
    const char16_t withNul[] = {u'2', u'0', u'1', u'4', 0, u'1', u'0', u' ', u'2', u'4'};
    EXPECT_EQ(lc::SolarToLunar(std::u16string_view(withNul, std::size(withNul))), u"");
    const char16_t loneSurrogate[] = {u'2', u'0', u'1', u'4', u' ', 0xD800, u' ', u'2', u'4'};
    EXPECT_EQ(lc::SolarToLunar(std::u16string_view(loneSurrogate, std::size(loneSurrogate))), u"");
}

// The printed form of the table makes lunar 1955 and 2065 a day short: the last day of each finds no month.
// The built-in table is mended, so the walk past the year's months is reached only through such a table.
std::u16string TableWithEntry(int year, std::u16string_view entry) {
    std::u16string table(lc::detail::LunarYearTable);
    table.replace(static_cast<std::size_t>(year - 1899) * 8, 7, entry);
    return table;
}

TEST(SolarToLunar, DayPastTheLastMonthOfTheYearGivesEmptyText) {
    const std::u16string shortLeapYear = TableWithEntry(1955, u"457037C");
    EXPECT_EQ(lc::detail::SolarToLunarWithTable(shortLeapYear, u"1956 2 10"), u"1955腊月三十");
    EXPECT_EQ(lc::detail::SolarToLunarWithTable(shortLeapYear, u"1956 2 11"), u"");
    EXPECT_EQ(lc::detail::SolarToLunarWithTable(shortLeapYear, u"1956 2 12"), u"1956正月初一");

    const std::u16string shortCommonYear = TableWithEntry(2065, u"DA400CD");
    EXPECT_EQ(lc::detail::SolarToLunarWithTable(shortCommonYear, u"2066 1 24"), u"2065腊月廿九");
    EXPECT_EQ(lc::detail::SolarToLunarWithTable(shortCommonYear, u"2066 1 25"), u"");
}

TEST(SolarToLunar, UnreadableTableGivesEmptyText) {
    EXPECT_EQ(lc::detail::SolarToLunarWithTable(TableWithEntry(2014, u"ZZZZZZZ"), u"2014 10 24"), u"");
    EXPECT_EQ(lc::detail::SolarToLunarWithTable(TableWithEntry(2013, u"ZZZZZZZ"), u"2014 10 24"), u"");
    EXPECT_EQ(lc::detail::SolarToLunarWithTable(lc::detail::LunarYearTable.substr(0, 100), u"2014 10 24"), u"");
    EXPECT_EQ(lc::detail::SolarToLunarWithTable(lc::detail::LunarYearTable, u"2014 10 24"), u"2014闰九月初一");
}

struct LunarCase {
    std::int16_t year, month, day;
    bool leapChosen;
    std::u16string_view solar;
};

TEST(LunarToSolar, ConvertsLunarDates) {
    const LunarCase cases[] = {
        {2014, 9, 1, true, u"2014/10/24"},   {2014, 9, 1, false, u"2014/9/24"},   {2014, 10, 1, false, u"2014/11/22"},
        {2025, 6, 1, true, u"2025/7/25"},    {2025, 6, 1, false, u"2025/6/25"},   {2025, 7, 1, false, u"2025/8/23"},
        {2033, 11, 1, true, u"2033/12/22"},  {2033, 12, 1, false, u"2034/1/20"},  {2033, 11, 1, false, u"2033/11/22"},
        {2014, 5, 1, true, u"2014/5/29"},  // 2014's leap month follows month 9: the choice has no effect
        {2014, 1, 29, false, u"2014/2/28"},  {2014, 9, 30, false, u"2014/10/23"}, {2017, 6, 30, true, u"2017/8/21"},
        {1899, 12, 30, false, u"1900/1/30"}, {1899, 1, 1, false, u"1899/2/10"},   {2100, 12, 29, false, u"2101/1/28"},
        {2100, 1, 1, false, u"2100/2/9"},    {2014, 12, 30, false, u"2015/2/18"}, {2015, 1, 1, true, u"2015/2/19"},
    };
    for (const auto& c : cases) {
        int messages = 0;
        EXPECT_EQ(lc::LunarToSolar(c.year, c.month, c.day, c.leapChosen, [&](std::u16string_view) { ++messages; }),
                  c.solar)
            << c.year << ' ' << c.month << ' ' << c.day << ' ' << c.leapChosen;
        EXPECT_EQ(messages, 0);
    }
}

TEST(LunarToSolar, DayBeyondTheMonthShowsTheMessage) {
    const LunarCase cases[] = {
        {2014, 1, 30, false, {}},  // month 1 of 2014 has 29 days
        {2014, 9, 30, true, {}},   // the leap month after month 9 has 29 days, the regular one 30
        {2017, 6, 30, false, {}},  // the regular month 6 has 29 days, the leap one 30
        {2100, 12, 30, false, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::u16string> messages;
        const auto result = lc::LunarToSolar(c.year, c.month, c.day, c.leapChosen,
                                             [&](std::u16string_view text) { messages.emplace_back(text); });
        EXPECT_EQ(result, u"") << c.year << ' ' << c.month;
        ASSERT_EQ(messages.size(), 1U) << c.year << ' ' << c.month;
        EXPECT_EQ(messages.front(), u"输入的农历日期不正确");
    }
}

TEST(LunarToSolar, ArgumentsOutOfRangeGiveNothingSilently) {
    const LunarCase cases[] = {
        {2014, 13, 1, false, {}},
        {2014, 0, 1, false, {}},
        {2014, 1, 0, false, {}},
        {2014, 1, 31, false, {}},
        {1898, 1, 1, false, {}},
        {2101, 1, 1, false, {}},
        {-32768, -32768, -32768, true, {}},
        {32767, 32767, 32767, true, {}},
        {2014, -1, 1, false, {}},
        {2014, 1, -1, true, {}},
    };
    for (const auto& c : cases) {
        int messages = 0;
        EXPECT_EQ(lc::LunarToSolar(c.year, c.month, c.day, c.leapChosen, [&](std::u16string_view) { ++messages; }), u"")
            << c.year << ' ' << c.month << ' ' << c.day;
        EXPECT_EQ(messages, 0);
    }
}

TEST(LunarToSolar, WorksWithoutAMessageSinkAndSurvivesOneThatThrows) {
    EXPECT_EQ(lc::LunarToSolar(2014, 1, 30, false), u"");
    EXPECT_EQ(lc::LunarToSolar(2014, 9, 1, true), u"2014/10/24");
    EXPECT_EQ(lc::LunarToSolar(2014, 1, 30, false, [](std::u16string_view) { throw std::runtime_error("closed"); }),
              u"");
}

}  // namespace

namespace {

using std::chrono::year;
using std::chrono::year_month_day;

// The typed conversions say why a lunar date has no Gregorian date: out of range, a leap month the year lacks, or a
// day the month lacks.
TEST(ToSolar, GivesTheDateOrWhyThereIsNone) {
    struct Case {
        lc::LunarDate lunar;
        std::optional<year_month_day> solar;
        std::optional<lc::ToSolarError> error;
    };
    constexpr auto OutOfRange = lc::ToSolarError::OutOfRange;
    constexpr auto DayBeyondMonth = lc::ToSolarError::DayBeyondMonth;
    constexpr auto NoSuchLeapMonth = lc::ToSolarError::NoSuchLeapMonth;
    const Case cases[] = {
        {{2014, 9, true, 1}, year{2014} / 10 / 24, {}},
        {{2014, 9, false, 1}, year{2014} / 9 / 24, {}},
        {{2014, 5, true, 1}, {}, NoSuchLeapMonth},   // 2014's leap month follows its ninth
        {{2025, 5, true, 1}, {}, NoSuchLeapMonth},   // 2025's follows its sixth
        {{2024, 1, true, 1}, {}, NoSuchLeapMonth},   // 2024 has none
        {{2014, 5, true, 30}, {}, NoSuchLeapMonth},  // no month, so no day of it
        {{2100, 12, false, 29}, year{2101} / 1 / 28, {}},
        {{1899, 1, false, 1}, year{1899} / 2 / 10, {}},
        {{2014, 1, false, 30}, {}, DayBeyondMonth},
        {{2014, 9, true, 30}, {}, DayBeyondMonth},
        {{2017, 6, false, 30}, {}, DayBeyondMonth},
        {{2014, 1, false, 31}, {}, OutOfRange},
        {{2014, 1, false, 0}, {}, OutOfRange},
        {{2014, 0, false, 1}, {}, OutOfRange},
        {{2014, 13, false, 1}, {}, OutOfRange},
        {{1898, 1, false, 1}, {}, OutOfRange},
        {{2101, 1, false, 1}, {}, OutOfRange},
        {{-2014, -1, true, -1}, {}, OutOfRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lunar.year << '/' << c.lunar.month << '/' << c.lunar.day
                                        << (c.lunar.leap ? " leap" : ""));
        const lc::ToSolarResult result = lc::ToSolar(c.lunar);
        EXPECT_EQ(result.has_value(), c.solar.has_value());
        EXPECT_EQ(static_cast<bool>(result), c.solar.has_value());
        EXPECT_EQ(result.error(), c.error);
        EXPECT_EQ(*result, c.solar.value_or(year_month_day{}));
    }
}

TEST(ToLunar, ConvertsTheDaysOf1900To2100Only) {
    const std::pair<year_month_day, std::optional<lc::LunarDate>> cases[] = {
        {year{2014} / 10 / 24, lc::LunarDate{2014, 9, true, 1}},
        {year{1900} / 1 / 1, lc::LunarDate{1899, 12, false, 1}},
        {year{2100} / 12 / 31, lc::LunarDate{2100, 12, false, 1}},
        {year{2015} / 2 / 18, lc::LunarDate{2014, 12, false, 30}},
        {year{2033} / 12 / 22, lc::LunarDate{2033, 11, true, 1}},
        {year{1899} / 12 / 31, std::nullopt},
        {year{2101} / 1 / 1, std::nullopt},
        {year{2014} / 2 / 30, std::nullopt},
        {year{2014} / 13 / 1, std::nullopt},
        {year{-32767} / 1 / 1, std::nullopt},
    };
    for (const auto& [solar, lunar] : cases) {
        EXPECT_EQ(lc::ToLunar(solar), lunar)
            << static_cast<int>(solar.year()) << '-' << static_cast<unsigned>(solar.month()) << '-'
            << static_cast<unsigned>(solar.day());
    }
}

// The solar boxes' texts, each a run of ASCII digits: what SolarToLunar reads between its spaces.
TEST(ReadSolarDate, ReadsThreeRunsOfDigits) {
    struct Case {
        std::u16string_view year, month, day;
        std::optional<year_month_day> date;
    };
    const Case cases[] = {
        {u"2014", u"10", u"05", year{2014} / 10 / 5},
        {u"0002014", u"010", u"005", year{2014} / 10 / 5},
        {u"2012", u"2", u"29", year{2012} / 2 / 29},
        {u"9999", u"12", u"31", year{9999} / 12 / 31},
        {u"0", u"1", u"1", year{0} / 1 / 1},  // a date; no lunar one
        {u"10000", u"1", u"1", {}},
        {u"2014", u"2", u"29", {}},
        {u"2014", u"13", u"1", {}},
        {u"2014", u"0", u"1", {}},
        {u"2014", u"1", u"0", {}},
        {u"", u"1", u"1", {}},
        {u"2014", u"", u"1", {}},
        {u"2014", u"1", u"", {}},
        {u"+2014", u"1", u"1", {}},
        {u"2014", u"-1", u"1", {}},
        {u"2014 ", u"1", u"1", {}},
        {u"2014", u"1 0", u"1", {}},
        {u"２０１４", u"1", u"1", {}},
        {u"2014", u"4294967306", u"24", {}},  // 2^32 + 10: no month it wraps to
        {u"2014", u"10", u"99999999999999999999999", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lc::ReadSolarDate(c.year, c.month, c.day), c.date)
            << Narrow(c.year) << '|' << Narrow(c.month) << '|' << Narrow(c.day);
    }
}

// The one reading of a number a box holds: the lists, the tips and the steps all go by it; a date's field is one
// written without a sign.
TEST(ReadTypedNumber, ReadsDigitsAfterAnOptionalSignHeldAtItsBound) {
    struct Case {
        std::u16string_view text;
        std::optional<long long> number, field;
    };
    const Case cases[] = {
        {u"5", 5, 5},
        {u"0000000005", 5, 5},
        {u"+5", 5, {}},
        {u"-4", -4, {}},
        {u"0", 0, 0},
        {u"4294967297", 4294967297, 4294967297},  // not 1, as in 32 bits
        {u"99999999999999999999", lc::TypedNumberBound, lc::TypedNumberBound},
        {u"-99999999999999999999", -lc::TypedNumberBound, {}},
        {u"", {}, {}},
        {u"+", {}, {}},
        {u"5 ", {}, {}},
        {u"+-5", {}, {}},
        {u"５", {}, {}},  // full-width digits are no digits
        {u"五", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lc::ReadTypedNumber(c.text), c.number) << Narrow(c.text);
        EXPECT_EQ(lc::ReadDateField(c.text), c.field) << Narrow(c.text);
    }
}

TEST(CalendarNames, MonthAndDayNamesAndTheirNumbers) {
    EXPECT_EQ(lc::LunarMonthName(1), u"正");
    EXPECT_EQ(lc::LunarMonthName(11), u"冬");
    EXPECT_EQ(lc::LunarMonthName(12), u"腊");
    EXPECT_EQ(lc::LunarDayName(1), u"初一");
    EXPECT_EQ(lc::LunarDayName(21), u"廿一");
    EXPECT_EQ(lc::LunarDayName(30), u"三十");
    for (const int outside : {0, -1, 13, 1000}) EXPECT_EQ(lc::LunarMonthName(outside), u"") << outside;
    for (const int outside : {0, -1, 31, 1000}) EXPECT_EQ(lc::LunarDayName(outside), u"") << outside;
    for (int month = 1; month <= 12; ++month) EXPECT_EQ(lc::LunarMonthNumber(lc::LunarMonthName(month)), month);
    for (int day = 1; day <= 30; ++day) EXPECT_EQ(lc::LunarDayNumber(lc::LunarDayName(day)), day);
    for (const std::u16string_view name : {u"", u"闰九", u"九月", u"月", u" ", u"三十 ", u"十二月", u"初"}) {
        EXPECT_EQ(lc::LunarMonthNumber(name), std::nullopt) << Narrow(name);
        EXPECT_EQ(lc::LunarDayNumber(name), std::nullopt) << Narrow(name);
    }
    EXPECT_EQ(lc::LunarDayNumber(u"十二"), 12);  // a day name, and no month's
    EXPECT_EQ(lc::LunarMonthNumber(u"十二"), std::nullopt);
}

}  // namespace
