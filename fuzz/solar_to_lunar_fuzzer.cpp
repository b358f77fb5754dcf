// SolarToLunar on any text: the fuzzer's bytes as UTF-16 code units, lone surrogates included; the typed reading
// and conversion under it on the same text cut at its first two spaces; and its lunar text read back by
// ParseLunarDate.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lunar_calendar.h"
#include "lunar_calendar/text.h"
#include "reference_months.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// The date the text names, when it is three runs of ASCII digits separated by single spaces, a real date of
// 1900-2100: the fuzzer's own reading, to hold the engine to.
std::optional<std::chrono::year_month_day> ValidSolarDate(std::u16string_view text) {
    long long fields[3] = {0, 0, 0};
    std::size_t field = 0, digits = 0;
    for (const char16_t c : text) {
        if (c == u' ') {
            if (digits == 0 || ++field > 2) return std::nullopt;
            digits = 0;
        } else if (c >= u'0' && c <= u'9') {
            fields[field] = std::min(fields[field] * 10 + (c - u'0'), 1000000LL);
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    if (field != 2 || digits == 0) return std::nullopt;
    if (fields[0] < 1900 || fields[0] > 2100 || fields[1] > 12 || fields[2] > 31) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(fields[0])},
                                           std::chrono::month{static_cast<unsigned>(fields[1])},
                                           std::chrono::day{static_cast<unsigned>(fields[2])}};
    if (!date.ok()) return std::nullopt;
    return date;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    reference::Reference();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);

    const std::u16string lunar = lunar_calendar::SolarToLunar(text);
    const auto parsed = reference::ReadLunarText(lunar);
    Require(lunar.empty() || parsed.has_value());

    const auto date = ValidSolarDate(text);
    Require(date.has_value() == !lunar.empty());

    // The text cut at its first two spaces, as the window's three boxes hold it, reads as the fuzzer reads it
    // wherever the year is one of 1900-2100.
    const std::size_t firstSpace = text.find(u' ');
    const std::size_t secondSpace = firstSpace == std::u16string::npos ? firstSpace : text.find(u' ', firstSpace + 1);
    if (secondSpace != std::u16string::npos) {
        const std::u16string_view whole(text);
        const auto fields = lunar_calendar::ReadSolarDate(whole.substr(0, firstSpace),
                                                          whole.substr(firstSpace + 1, secondSpace - firstSpace - 1),
                                                          whole.substr(secondSpace + 1));
        const bool inSolarRange =
            fields && fields->year() >= std::chrono::year{1900} && fields->year() <= std::chrono::year{2100};
        Require(inSolarRange == date.has_value() && (!date || *fields == *date));
    }
    if (!date) return 0;

    // The day's lunar date as the reference has it, and the way back.
    const auto* month = reference::Reference().Holding(std::chrono::sys_days{*date});
    Require(month != nullptr);
    const int day = (std::chrono::sys_days{*date} - month->firstDay).count() + 1;
    Require(parsed->year == month->year && parsed->month == month->month && parsed->leap == month->leap &&
            parsed->day == day);
    const std::u16string back =
        lunar_calendar::LunarToSolar(static_cast<std::int16_t>(parsed->year), static_cast<std::int16_t>(parsed->month),
                                     static_cast<std::int16_t>(parsed->day), parsed->leap);
    Require(back == reference::ShortDate(*date));
    const auto typed = lunar_calendar::ToLunar(*date);
    Require(typed && typed->year == parsed->year && typed->month == parsed->month && typed->leap == parsed->leap &&
            typed->day == parsed->day);
    Require(*lunar_calendar::ToSolar(*typed) == *date);
    // The window's text is a form ParseLunarDate reads, and ToText writes another.
    Require(lunar_calendar::ParseLunarDate(lunar) == typed);
    Require(lunar_calendar::ParseLunarDate(lunar_calendar::ToText(*typed)) == typed);
    return 0;
}
