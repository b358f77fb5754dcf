// Converts ten dates spread over 1900-2100 the given number of times, one conversion a call, for
// bench/engine to count under callgrind: the difference between two counts of calls, divided by the calls
// between them, is what one call costs in instructions, start-up and teardown left out. The figure is the same on
// every machine, where the times are not.
// Usage: engine_instructions solar-to-lunar|lunar-to-solar CALLS
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lunar_calendar.h"

namespace lc = lunar_calendar;

namespace {

// Ten days 7,341 days apart, from 1900/1/1 on: every part of the table, leap months among them.
constexpr std::array<std::u16string_view, 10> SolarTexts = {
    u"1900 1 1",  u"1920 2 7", u"1940 3 14", u"1960 4 19",  u"1980 5 25",
    u"2000 6 30", u"2020 8 5", u"2040 9 10", u"2060 10 16", u"2080 11 21",
};

struct LunarArgs {
    std::int16_t year, month, day;
    bool leap;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string_view direction = argc == 3 ? argv[1] : "";
    if (direction != "solar-to-lunar" && direction != "lunar-to-solar") {
        std::fprintf(stderr, "usage: engine_instructions solar-to-lunar|lunar-to-solar CALLS\n");
        return 2;
    }
    const long calls = std::strtol(argv[2], nullptr, 10);
    // The lunar dates of the same days, made before the calls counted.
    std::array<LunarArgs, SolarTexts.size()> lunarArgs{};
    for (std::size_t i = 0; i < SolarTexts.size(); ++i) {
        std::array<std::u16string, 3> fields;
        std::size_t field = 0;
        for (const char16_t c : SolarTexts[i]) c == u' ' ? void(++field) : void(fields[field] += c);
        const auto date = lc::ReadSolarDate(fields[0], fields[1], fields[2]);
        const auto lunar = date ? lc::ToLunar(*date) : std::nullopt;
        if (!lunar) return 1;
        lunarArgs[i] = {static_cast<std::int16_t>(lunar->year), static_cast<std::int16_t>(lunar->month),
                        static_cast<std::int16_t>(lunar->day), lunar->leap};
    }
    std::size_t written = 0;  // the results' lengths, so that no call can be left out
    if (direction == "solar-to-lunar") {
        for (long call = 0; call < calls; ++call) {
            written += lc::SolarToLunar(SolarTexts[static_cast<std::size_t>(call) % SolarTexts.size()]).size();
        }
    } else {
        for (long call = 0; call < calls; ++call) {
            const LunarArgs& d = lunarArgs[static_cast<std::size_t>(call) % lunarArgs.size()];
            written += lc::LunarToSolar(d.year, d.month, d.day, d.leap).size();
        }
    }
    std::printf("%zu\n", written);
    return 0;
}
