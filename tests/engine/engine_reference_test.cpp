// Every lunar month of 1899-2100 and every Gregorian day of 1900-2100, against the reference lists.
#include <gtest/gtest.h>

#include <algorithm>

#include "lunar_calendar.h"
#include "reference_months.h"

namespace lc = lunar_calendar;
using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

namespace {

class ReferenceMonths : public ::testing::Test {
protected:
    static void SetUpTestSuite() { months_ = new std::vector<reference::LunarMonth>(reference::LoadLunarMonths()); }
    static void TearDownTestSuite() {
        delete months_;
        months_ = nullptr;
    }
    static const std::vector<reference::LunarMonth>& Months() { return *months_; }

private:
    static inline std::vector<reference::LunarMonth>* months_ = nullptr;
};

bool InSolarRange(sys_days day) {
    const auto year = static_cast<int>(year_month_day{day}.year());
    return year >= 1900 && year <= 2100;
}

std::u16string ToSolar(const reference::LunarMonth& m, int day, int* messages) {
    return lc::LunarToSolar(static_cast<std::int16_t>(m.year), static_cast<std::int16_t>(m.month),
                            static_cast<std::int16_t>(day), m.leap, [messages](std::u16string_view) { ++*messages; });
}

TEST_F(ReferenceMonths, CoversEveryMonthWithoutGap) {
    ASSERT_EQ(Months().size(), 2498U);
    for (std::size_t i = 1; i < Months().size(); ++i) {
        ASSERT_EQ(Months()[i - 1].firstDay + days{Months()[i - 1].days}, Months()[i].firstDay) << i;
    }
}

TEST_F(ReferenceMonths, FirstAndLastDayOfEveryMonthConvertBothWays) {
    for (std::size_t i = 0; i < Months().size(); ++i) {
        const auto& m = Months()[i];
        SCOPED_TRACE(::testing::Message() << m.year << '/' << m.month << (m.leap ? " leap" : ""));
        int messages = 0;
        EXPECT_EQ(ToSolar(m, 1, &messages), reference::ShortDate(year_month_day{m.firstDay}));
        const sys_days lastDay = m.firstDay + days{m.days - 1};
        EXPECT_EQ(ToSolar(m, m.days, &messages), reference::ShortDate(year_month_day{lastDay}));
        EXPECT_EQ(messages, 0);
        if (InSolarRange(m.firstDay)) {
            EXPECT_EQ(lc::SolarToLunar(reference::SolarInput(year_month_day{m.firstDay})),
                      reference::LunarText(m.year, m.month, m.leap, 1));
        }
        // The day before day 1 is the last day of the month before.
        const sys_days dayBefore = m.firstDay - days{1};
        if (i > 0 && InSolarRange(dayBefore)) {
            const auto& previous = Months()[i - 1];
            EXPECT_EQ(lc::SolarToLunar(reference::SolarInput(year_month_day{dayBefore})),
                      reference::LunarText(previous.year, previous.month, previous.leap, previous.days));
        }
    }
}

// The typed conversions on the same months: each month's first and last day both ways, and day 30 of a short month
// refused as a day beyond the month.
TEST_F(ReferenceMonths, TypedConversionsOfEveryMonth) {
    for (const auto& m : Months()) {
        SCOPED_TRACE(::testing::Message() << m.year << '/' << m.month << (m.leap ? " leap" : ""));
        const sys_days lastDay = m.firstDay + days{m.days - 1};
        EXPECT_EQ(*lc::ToSolar({m.year, m.month, m.leap, 1}), year_month_day{m.firstDay});
        EXPECT_EQ(*lc::ToSolar({m.year, m.month, m.leap, m.days}), year_month_day{lastDay});
        if (m.days == 29) {
            EXPECT_EQ(lc::ToSolar({m.year, m.month, m.leap, 30}).error(), lc::ToSolarError::DayBeyondMonth);
        }
        if (InSolarRange(m.firstDay)) {
            EXPECT_EQ(lc::ToLunar(year_month_day{m.firstDay}), (lc::LunarDate{m.year, m.month, m.leap, 1}));
        }
        if (InSolarRange(lastDay)) {
            EXPECT_EQ(lc::ToLunar(year_month_day{lastDay}), (lc::LunarDate{m.year, m.month, m.leap, m.days}));
        }
    }
}

TEST_F(ReferenceMonths, DayThirtyOfAShortMonthShowsTheMessage) {
    int shortMonths = 0;
    for (const auto& m : Months()) {
        if (m.days != 29) continue;
        ++shortMonths;
        int messages = 0;
        EXPECT_EQ(ToSolar(m, 30, &messages), u"") << m.year << '/' << m.month;
        EXPECT_EQ(messages, 1) << m.year << '/' << m.month;
    }
    EXPECT_GT(shortMonths, 1000);
}

// 除夕 is the last day of 腊月 alone: the last day of any other month, and the day before the last of 腊月, have no
// festival (none of the others falls on a 廿九 or 三十).
TEST_F(ReferenceMonths, NewYearsEveIsTheLastDayOfTheTwelfthMonthOnly) {
    for (const auto& m : Months()) {
        SCOPED_TRACE(::testing::Message() << m.year << '/' << m.month << (m.leap ? " leap" : ""));
        const std::u16string_view lastDayName = m.month == 12 && !m.leap ? u"除夕" : u"";
        EXPECT_EQ(lc::LunarFestivalName({m.year, m.month, m.leap, m.days}), lastDayName);
        EXPECT_EQ(lc::LunarFestivalName({m.year, m.month, m.leap, m.days - 1}), u"");
    }
}

TEST_F(ReferenceMonths, LeapChoiceOnAMonthWithoutLeapConvertsTheRegularMonth) {
    for (const auto& m : Months()) {
        if (m.leap) continue;
        const bool yearHasThisLeapMonth = std::any_of(Months().begin(), Months().end(), [&](const auto& other) {
            return other.year == m.year && other.month == m.month && other.leap;
        });
        if (yearHasThisLeapMonth) continue;
        EXPECT_EQ(lc::LunarToSolar(static_cast<std::int16_t>(m.year), static_cast<std::int16_t>(m.month), 1, true),
                  reference::ShortDate(year_month_day{m.firstDay}))
            << m.year << '/' << m.month;
    }
}

TEST_F(ReferenceMonths, EveryGregorianDayHasItsLunarDate) {
    std::size_t monthIndex = 0;
    int dayCount = 0;
    for (sys_days day = std::chrono::year{1900} / 1 / 1; day <= std::chrono::year{2100} / 12 / 31; day += days{1}) {
        while (Months()[monthIndex].firstDay + days{Months()[monthIndex].days} <= day) ++monthIndex;
        const auto& m = Months()[monthIndex];
        const int lunarDay = (day - m.firstDay).count() + 1;
        ASSERT_EQ(lc::SolarToLunar(reference::SolarInput(year_month_day{day})),
                  reference::LunarText(m.year, m.month, m.leap, lunarDay))
            << static_cast<int>(year_month_day{day}.year()) << "-" << static_cast<unsigned>(year_month_day{day}.month())
            << "-" << static_cast<unsigned>(year_month_day{day}.day());
        ++dayCount;
    }
    EXPECT_EQ(dayCount, 73414);
}

TEST(RoundTrip, EveryGregorianDayComesBackThroughItsLunarDate) {
    int dayCount = 0;
    for (sys_days day = std::chrono::year{1900} / 1 / 1; day <= std::chrono::year{2100} / 12 / 31; day += days{1}) {
        const year_month_day date{day};
        const std::u16string lunar = lc::SolarToLunar(reference::SolarInput(date));
        const auto parsed = reference::ReadLunarText(lunar);
        ASSERT_TRUE(parsed.has_value()) << static_cast<int>(date.year());
        ASSERT_EQ(lc::LunarToSolar(static_cast<std::int16_t>(parsed->year), static_cast<std::int16_t>(parsed->month),
                                   static_cast<std::int16_t>(parsed->day), parsed->leap),
                  reference::ShortDate(date))
            << static_cast<int>(date.year()) << '-' << static_cast<unsigned>(date.month()) << '-'
            << static_cast<unsigned>(date.day());
        ++dayCount;
    }
    EXPECT_EQ(dayCount, 73414);
}

// Every day of 1900-2100 has the reference's term, or none; so has no day of the month before or after those years,
// and no invalid date.
TEST(SolarTerms, EveryGregorianDayHasTheReferencesTerm) {
    const auto terms = reference::LoadSolarTerms();
    ASSERT_EQ(terms.size(), 4824U);
    int dayCount = 0, termCount = 0;
    for (sys_days day = std::chrono::year{1899} / 12 / 1; day <= std::chrono::year{2101} / 1 / 31; day += days{1}) {
        const auto found = terms.find(day);
        const std::u16string_view expected =
            InSolarRange(day) && found != terms.end() ? std::u16string_view(found->second) : std::u16string_view();
        const year_month_day date{day};
        ASSERT_EQ(lc::SolarTermName(date), expected)
            << static_cast<int>(date.year()) << '-' << static_cast<unsigned>(date.month()) << '-'
            << static_cast<unsigned>(date.day());
        dayCount += InSolarRange(day) ? 1 : 0;
        termCount += expected.empty() ? 0 : 1;
    }
    EXPECT_EQ(dayCount, 73414);
    EXPECT_EQ(termCount, 4824);
    using std::chrono::year;
    for (const year_month_day invalid : {year{2026} / 2 / 30, year{2026} / 13 / 7, year{2026} / 12 / 0}) {
        EXPECT_EQ(lc::SolarTermName(invalid), u"");
    }
}

}  // namespace
