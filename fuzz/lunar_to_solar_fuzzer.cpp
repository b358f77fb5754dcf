// ToSolar, LunarToSolar, LunarFestivalName, MonthLength, AnniversaryIn and ToText (read back by ParseLunarDate) on
// any 16-bit year, month and day and either leap choice; and SolarTermName and ToLunar on the same numbers read as a
// Gregorian date, valid or not.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "lunar_calendar.h"
#include "lunar_calendar/anniversary.h"
#include "lunar_calendar/text.h"
#include "reference_months.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    reference::Reference();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 7) return 0;
    std::int16_t fields[3];
    std::memcpy(fields, data, sizeof fields);
    const auto [year, month, day] = fields;
    const bool leapChosen = data[6] & 1;

    int messages = 0;
    const std::u16string solar =
        lunar_calendar::LunarToSolar(year, month, day, leapChosen, [&](std::u16string_view text) {
            Require(text == u"输入的农历日期不正确");
            ++messages;
        });
    const auto date = reference::ReadShortDate(solar);
    Require(solar.empty() || date.has_value());

    const bool inRange = year >= 1899 && year <= 2100 && month >= 1 && month <= 12 && day >= 1 && day <= 30;
    const auto* converted = inRange ? reference::Reference().Converted(year, month, leapChosen) : nullptr;
    Require(!inRange || converted != nullptr);
    const bool beyondMonth = converted && day > converted->days;
    Require(messages == (beyondMonth ? 1 : 0));
    Require(solar.empty() == (!inRange || beyondMonth));
    // The typed conversion under the text: the same date, or the reason the text's message and emptiness tell.
    const lunar_calendar::LunarDate lunarDate{year, month, leapChosen, day};
    const lunar_calendar::ToSolarResult byDesign = lunar_calendar::ToSolarByDesign(lunarDate);
    Require(byDesign.has_value() == !solar.empty());
    Require(byDesign.error() == (!inRange      ? std::optional(lunar_calendar::ToSolarError::OutOfRange)
                                 : beyondMonth ? std::optional(lunar_calendar::ToSolarError::DayBeyondMonth)
                                               : std::nullopt));
    Require(!byDesign || *byDesign == *date);
    // The library's own: no date for a leap month the year does not have.
    const bool noSuchLeapMonth = inRange && leapChosen && !converted->leap;
    const lunar_calendar::ToSolarResult typed = lunar_calendar::ToSolar(lunarDate);
    Require(typed.error() == (!inRange          ? std::optional(lunar_calendar::ToSolarError::OutOfRange)
                              : noSuchLeapMonth ? std::optional(lunar_calendar::ToSolarError::NoSuchLeapMonth)
                              : beyondMonth     ? std::optional(lunar_calendar::ToSolarError::DayBeyondMonth)
                                                : std::nullopt));
    Require(!typed || *typed == *date);
    // The month's length where the year has it, and the anniversary in that year: the month the window converts,
    // its last day where it is shorter.
    const auto& months = reference::Reference().months;
    const auto listed = months.find({year, month, leapChosen});
    Require(lunar_calendar::MonthLength(year, month, leapChosen) ==
            (listed != months.end() ? std::optional(listed->second.days) : std::nullopt));
    const auto anniversary = lunar_calendar::AnniversaryIn(year, {0, month, leapChosen, day});
    Require(anniversary.has_value() == inRange);
    Require(!anniversary || std::chrono::sys_days{*anniversary} ==
                                converted->firstDay + std::chrono::days{std::min<int>(day, converted->days) - 1});
    // The date as text, and read back.
    const std::u16string text = lunar_calendar::ToText(lunarDate);
    const bool named = month >= 1 && month <= 12 && day >= 1 && day <= 30;
    Require(text.empty() != named);
    Require(!named || lunar_calendar::ParseLunarDate(text) == lunarDate);
    // A festival only on a date that converts, and never in a leap month.
    Require(lunar_calendar::LunarFestivalName({year, month, leapChosen, day}).empty() ||
            (!solar.empty() && !converted->leap));

    const std::chrono::year_month_day gregorian{std::chrono::year{year},
                                                std::chrono::month{static_cast<unsigned>(month) & 0xFF},
                                                std::chrono::day{static_cast<unsigned>(day) & 0xFF}};
    const std::u16string_view term = lunar_calendar::SolarTermName(gregorian);
    const bool termDay =
        gregorian.ok() && gregorian.year() >= std::chrono::year{1900} && gregorian.year() <= std::chrono::year{2100};
    Require(term.empty() || (termDay && term.size() == 2 && lunar_calendar::SolarTermNames.find(term) % 2 == 0));
    // The same numbers as a Gregorian day: its lunar date is the reference's, for a valid date of 1900-2100 only.
    const auto lunarOfDay = lunar_calendar::ToLunar(gregorian);
    Require(lunarOfDay.has_value() == termDay);
    if (lunarOfDay) {
        const auto* holding = reference::Reference().Holding(std::chrono::sys_days{gregorian});
        Require(holding && lunarOfDay->year == holding->year && lunarOfDay->month == holding->month &&
                lunarOfDay->leap == holding->leap &&
                lunarOfDay->day == (std::chrono::sys_days{gregorian} - holding->firstDay).count() + 1);
    }

    if (solar.empty()) return 0;

    Require(std::chrono::sys_days{*date} == converted->firstDay + std::chrono::days{day - 1});
    // And back, where the Gregorian year is one the engine converts.
    if (date->year() <= std::chrono::year{2100} && date->year() >= std::chrono::year{1900}) {
        const auto lunar = reference::ReadLunarText(lunar_calendar::SolarToLunar(reference::SolarInput(*date)));
        Require(lunar && lunar->year == year && lunar->month == month && lunar->day == day &&
                lunar->leap == converted->leap);
    }
    return 0;
}
