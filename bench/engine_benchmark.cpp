// The engine's two conversions against ICU's Chinese calendar and against the least work a table-driven
// converter must do (a binary search over precomputed month starts, no text): the design's functions on texts
// and the typed ones under them. Prints nanoseconds per conversion and the ratios ICU / engine and engine /
// floor, all from the same run; and what the tips' second lines cost: the solar term of a day and the festival
// of a lunar date; and the library's everyday jobs (a year's facts, text both ways, anniversaries, a year's terms,
// the day in China) beside ToLunar.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lunar_calendar.h"
#include "lunar_calendar/anniversary.h"
#include "lunar_calendar/text.h"

#ifdef LUNAR_HAVE_ICU
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#endif

namespace lc = lunar_calendar;
using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

namespace {

constexpr sys_days FirstDay = std::chrono::year{1900} / 1 / 1;
constexpr sys_days LastDay = std::chrono::year{2100} / 12 / 31;

struct LunarArgs {
    std::int16_t year, month, day;
    bool leap;
};

std::u16string SolarText(sys_days day) {
    const year_month_day date{day};
    const std::string text = std::to_string(static_cast<int>(date.year())) + ' ' +
                             std::to_string(static_cast<unsigned>(date.month())) + ' ' +
                             std::to_string(static_cast<unsigned>(date.day()));
    return {text.begin(), text.end()};
}

LunarArgs ArgsOf(const lc::LunarDate& date) {
    return {static_cast<std::int16_t>(date.year), static_cast<std::int16_t>(date.month),
            static_cast<std::int16_t>(date.day), date.leap};
}

// The inputs: every 7th day (a spread over all months, leap months included), and every day.
// The texts stand side by side in one buffer, so that reading them costs the engine what reading the
// window's text costs it, and not a cache miss per date.
struct Inputs {
    std::vector<sys_days> spreadDays, allDays;
    std::vector<year_month_day> spreadDates, allDates;
    std::u16string solarBuffer;
    std::vector<std::u16string_view> spreadSolar, allSolar;
    std::vector<LunarArgs> spreadLunar, allLunar;
    std::vector<lc::LunarDate> spreadLunarDates, allLunarDates;
    // For the everyday jobs: the spread's lunar dates as text; each with a lunar year and a Gregorian day to find
    // its anniversary in and from, spread over the calendar; moments a little over an hour apart; every (year, term).
    std::vector<std::u16string> spreadTexts;
    std::vector<int> anniversaryYears;
    std::vector<year_month_day> anniversaryFrom;
    std::vector<std::chrono::system_clock::time_point> moments;
    std::vector<std::pair<int, int>> terms;

    Inputs() {
        std::vector<std::pair<std::size_t, std::size_t>> places;
        for (sys_days day = FirstDay; day <= LastDay; day += days{1}) {
            const std::u16string solar = SolarText(day);
            places.emplace_back(solarBuffer.size(), solar.size());
            solarBuffer += solar;
            allDays.push_back(day);
            allDates.emplace_back(day);
            allLunarDates.push_back(lc::ToLunar(year_month_day{day}).value());
            allLunar.push_back(ArgsOf(allLunarDates.back()));
        }
        for (std::size_t i = 0; i < allDays.size(); ++i) {
            allSolar.emplace_back(std::u16string_view(solarBuffer).substr(places[i].first, places[i].second));
            if (i % 7 == 0) {
                spreadDays.push_back(allDays[i]);
                spreadDates.push_back(allDates[i]);
                spreadSolar.push_back(allSolar[i]);
                spreadLunar.push_back(allLunar[i]);
                spreadLunarDates.push_back(allLunarDates[i]);
            }
        }
        for (std::size_t i = 0; i < spreadLunarDates.size(); ++i) {
            spreadTexts.push_back(lc::ToText(spreadLunarDates[i]));
            anniversaryYears.push_back(lc::FirstTableYear + static_cast<int>(i * 37 % 202));
            anniversaryFrom.push_back(spreadDates[i * 37 % spreadDates.size()]);
            moments.push_back(std::chrono::system_clock::time_point{spreadDays[i]} + std::chrono::seconds{i * 3607});
        }
        for (int year = lc::FirstSolarYear; year <= lc::LastTableYear; ++year) {
            for (int term = 0; term < 24; ++term) terms.emplace_back(year, term);
        }
    }
};

const Inputs& Data() {
    static const Inputs inputs;
    return inputs;
}

// The floor: month starts as day numbers, found by binary search; the result is numbers, not text.
struct Floor {
    std::vector<int> monthStart;  // day number of each month's day 1, in calendar order, one past the last
    std::vector<std::int16_t> monthYear, monthNumber;
    std::vector<bool> monthLeap;
    std::vector<int> firstMonthOfYear;  // index into monthStart of month 1 of lunar year 1899 + k

    Floor() {
        int previousYear = 0;
        for (int year = lc::FirstTableYear; year <= lc::LastTableYear; ++year) {
            for (std::int16_t month = 1; month <= 12; ++month) {
                for (const bool leap : {false, true}) {
                    const lc::ToSolarResult first = lc::ToSolar({year, month, leap, 1});
                    if (!first) continue;  // a leap month the year does not have
                    const sys_days start{*first};
                    if (year != previousYear) {
                        firstMonthOfYear.push_back(static_cast<int>(monthStart.size()));
                        previousYear = year;
                    }
                    monthStart.push_back(start.time_since_epoch().count());
                    monthYear.push_back(static_cast<std::int16_t>(year));
                    monthNumber.push_back(month);
                    monthLeap.push_back(leap);
                }
            }
        }
        monthStart.push_back(monthStart.back() + 30);
    }

    LunarArgs ToLunar(int dayNumber) const {
        const auto next = std::upper_bound(monthStart.begin(), monthStart.end(), dayNumber);
        const auto index = static_cast<std::size_t>(next - monthStart.begin() - 1);
        return {monthYear[index], monthNumber[index], static_cast<std::int16_t>(dayNumber - monthStart[index] + 1),
                monthLeap[index]};
    }

    int ToSolar(const LunarArgs& date) const {
        auto index =
            static_cast<std::size_t>(firstMonthOfYear[static_cast<std::size_t>(date.year - lc::FirstTableYear)]);
        index += static_cast<std::size_t>(date.month - 1);
        if (index > 0 && monthNumber[index] != date.month) ++index;  // a leap month earlier in the year
        if (date.leap && index + 1 < monthLeap.size() && monthLeap[index + 1]) ++index;
        return monthStart[index] + date.day - 1;
    }
};

const Floor& FloorTable() {
    static const Floor floor;
    return floor;
}

void SetConversions(benchmark::State& state, std::size_t perIteration) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(perIteration));
    state.counters["conversions"] = static_cast<double>(perIteration);
}

void EngineSolarToLunar(benchmark::State& state, const std::vector<std::u16string_view>& inputs) {
    for (auto _ : state) {
        for (const auto& solar : inputs) benchmark::DoNotOptimize(lc::SolarToLunar(solar));
    }
    SetConversions(state, inputs.size());
}

void EngineLunarToSolar(benchmark::State& state, const std::vector<LunarArgs>& inputs) {
    for (auto _ : state) {
        for (const auto& d : inputs) benchmark::DoNotOptimize(lc::LunarToSolar(d.year, d.month, d.day, d.leap));
    }
    SetConversions(state, inputs.size());
}

void EngineToLunar(benchmark::State& state, const std::vector<year_month_day>& inputs) {
    for (auto _ : state) {
        for (const auto& date : inputs) benchmark::DoNotOptimize(lc::ToLunar(date));
    }
    SetConversions(state, inputs.size());
}

void EngineToSolar(benchmark::State& state, const std::vector<lc::LunarDate>& inputs) {
    for (auto _ : state) {
        for (const auto& date : inputs) benchmark::DoNotOptimize(lc::ToSolar(date));
    }
    SetConversions(state, inputs.size());
}

void FloorSolarToLunar(benchmark::State& state, const std::vector<sys_days>& inputs) {
    const Floor& floor = FloorTable();
    for (auto _ : state) {
        for (const auto day : inputs) benchmark::DoNotOptimize(floor.ToLunar(day.time_since_epoch().count()));
    }
    SetConversions(state, inputs.size());
}

void FloorLunarToSolar(benchmark::State& state, const std::vector<LunarArgs>& inputs) {
    const Floor& floor = FloorTable();
    for (auto _ : state) {
        for (const auto& d : inputs) benchmark::DoNotOptimize(floor.ToSolar(d));
    }
    SetConversions(state, inputs.size());
}

void EngineSolarTermName(benchmark::State& state, const std::vector<year_month_day>& inputs) {
    for (auto _ : state) {
        for (const auto& date : inputs) benchmark::DoNotOptimize(lc::SolarTermName(date));
    }
    SetConversions(state, inputs.size());
}

void EngineLunarFestivalName(benchmark::State& state, const std::vector<LunarArgs>& inputs) {
    for (auto _ : state) {
        for (const auto& d : inputs) benchmark::DoNotOptimize(lc::LunarFestivalName({d.year, d.month, d.leap, d.day}));
    }
    SetConversions(state, inputs.size());
}

// The everyday jobs, each over its inputs.
void EngineLeapMonth(benchmark::State& state, const std::vector<lc::LunarDate>& inputs) {
    for (auto _ : state) {
        for (const auto& date : inputs) benchmark::DoNotOptimize(lc::LeapMonth(date.year));
    }
    SetConversions(state, inputs.size());
}

void EngineMonthLength(benchmark::State& state, const std::vector<lc::LunarDate>& inputs) {
    for (auto _ : state) {
        for (const auto& date : inputs) benchmark::DoNotOptimize(lc::MonthLength(date.year, date.month, date.leap));
    }
    SetConversions(state, inputs.size());
}

void EngineToText(benchmark::State& state, const std::vector<lc::LunarDate>& inputs) {
    for (auto _ : state) {
        for (const auto& date : inputs) benchmark::DoNotOptimize(lc::ToText(date));
    }
    SetConversions(state, inputs.size());
}

void EngineParseLunarDate(benchmark::State& state, const std::vector<std::u16string>& inputs) {
    for (auto _ : state) {
        for (const auto& text : inputs) benchmark::DoNotOptimize(lc::ParseLunarDate(text));
    }
    SetConversions(state, inputs.size());
}

void EngineAnniversaryIn(benchmark::State& state, const Inputs& in) {
    for (auto _ : state) {
        for (std::size_t i = 0; i < in.spreadLunarDates.size(); ++i) {
            benchmark::DoNotOptimize(lc::AnniversaryIn(in.anniversaryYears[i], in.spreadLunarDates[i]));
        }
    }
    SetConversions(state, in.spreadLunarDates.size());
}

void EngineNextAnniversary(benchmark::State& state, const Inputs& in) {
    for (auto _ : state) {
        for (std::size_t i = 0; i < in.spreadLunarDates.size(); ++i) {
            benchmark::DoNotOptimize(lc::NextAnniversary(in.spreadLunarDates[i], in.anniversaryFrom[i]));
        }
    }
    SetConversions(state, in.spreadLunarDates.size());
}

void EngineSolarTermDate(benchmark::State& state, const std::vector<std::pair<int, int>>& inputs) {
    for (auto _ : state) {
        for (const auto& [year, term] : inputs) benchmark::DoNotOptimize(lc::SolarTermDate(year, term));
    }
    SetConversions(state, inputs.size());
}

void EngineDateInChina(benchmark::State& state, const std::vector<std::chrono::system_clock::time_point>& inputs) {
    for (auto _ : state) {
        for (const auto& moment : inputs) benchmark::DoNotOptimize(lc::DateInChina(moment));
    }
    SetConversions(state, inputs.size());
}

// What any converter returning the short date as a std::u16string pays for the text alone: ten characters
// exceed the string's inline capacity, so each result is one allocation and one release.
void ResultTextAlone(benchmark::State& state, const std::vector<LunarArgs>& inputs) {
    const std::u16string_view sample = u"2014/10/24";
    for (auto _ : state) {
        for (std::size_t i = 0; i < inputs.size(); ++i) benchmark::DoNotOptimize(std::u16string(sample));
    }
    SetConversions(state, inputs.size());
}

#ifdef LUNAR_HAVE_ICU
constexpr int ChineseEraOffset = 2637;  // ICU's extended year of the lunar year that starts in Gregorian 1

std::unique_ptr<icu::Calendar> ChineseCalendar() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale("zh_CN@calendar=chinese"), status));
    if (U_FAILURE(status) || std::string(calendar->getType()) != "chinese") return nullptr;
    return calendar;
}

UDate MillisecondsOf(sys_days day) {
    return static_cast<UDate>(day.time_since_epoch().count()) * 86400000.0;
}

void IcuSolarToLunar(benchmark::State& state, const std::vector<sys_days>& inputs) {
    auto calendar = ChineseCalendar();
    if (!calendar) return state.SkipWithError("ICU has no Chinese calendar");
    UErrorCode status = U_ZERO_ERROR;
    for (auto _ : state) {
        for (const auto day : inputs) {
            calendar->setTime(MillisecondsOf(day), status);
            benchmark::DoNotOptimize(calendar->get(UCAL_EXTENDED_YEAR, status));
            benchmark::DoNotOptimize(calendar->get(UCAL_MONTH, status));
            benchmark::DoNotOptimize(calendar->get(UCAL_IS_LEAP_MONTH, status));
            benchmark::DoNotOptimize(calendar->get(UCAL_DATE, status));
        }
    }
    SetConversions(state, inputs.size());
}

void IcuLunarToSolar(benchmark::State& state, const std::vector<LunarArgs>& inputs) {
    auto calendar = ChineseCalendar();
    if (!calendar) return state.SkipWithError("ICU has no Chinese calendar");
    UErrorCode status = U_ZERO_ERROR;
    for (auto _ : state) {
        for (const auto& d : inputs) {
            calendar->clear();
            calendar->set(UCAL_EXTENDED_YEAR, d.year + ChineseEraOffset);
            calendar->set(UCAL_MONTH, d.month - 1);
            calendar->set(UCAL_IS_LEAP_MONTH, d.leap ? 1 : 0);
            calendar->set(UCAL_DATE, d.day);
            benchmark::DoNotOptimize(calendar->getTime(status));
        }
    }
    SetConversions(state, inputs.size());
}

// How many of the spread's days ICU places on another lunar date than the engine: ICU computes new moons
// astronomically for today's time zone of China, the engine follows the published tables.
int IcuDisagreements() {
    auto calendar = ChineseCalendar();
    if (!calendar) return -1;
    int disagreements = 0;
    UErrorCode status = U_ZERO_ERROR;
    for (std::size_t i = 0; i < Data().spreadDays.size(); ++i) {
        calendar->setTime(MillisecondsOf(Data().spreadDays[i]), status);
        const LunarArgs& engine = Data().spreadLunar[i];
        if (calendar->get(UCAL_EXTENDED_YEAR, status) - ChineseEraOffset != engine.year ||
            calendar->get(UCAL_MONTH, status) + 1 != engine.month ||
            (calendar->get(UCAL_IS_LEAP_MONTH, status) != 0) != engine.leap ||
            calendar->get(UCAL_DATE, status) != engine.day) {
            ++disagreements;
        }
    }
    return disagreements;
}
#endif

// Collects nanoseconds per conversion for the ratio table printed after the run: the median over the
// repetitions (--benchmark_repetitions), so that a disturbed repetition moves the ratios little.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            const auto conversions = run.counters.find("conversions");
            if (conversions == run.counters.end() || conversions->second.value <= 0) continue;
            const double secondsPerIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
            samples_[run.run_name.str()].push_back(secondsPerIteration * 1e9 / conversions->second.value);
        }
    }
    std::map<std::string, double> MedianNanoseconds() const {
        std::map<std::string, double> medians;
        for (auto [name, values] : samples_) {
            std::sort(values.begin(), values.end());
            const std::size_t middle = values.size() / 2;
            medians[name] = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
        }
        return medians;
    }

private:
    std::map<std::string, std::vector<double>> samples_;
};

void PrintRatios(const std::map<std::string, double>& ns) {
    const auto find = [&](const std::string& name) {
        const auto it = ns.find(name);
        return it == ns.end() ? 0.0 : it->second;
    };
    std::printf("\nmedian ns per conversion\n%-28s %12s %12s %12s %12s %12s\n", "", "engine", "ICU", "floor",
                "ICU/engine", "engine/floor");
    for (const char* direction : {"SolarToLunar", "LunarToSolar"}) {
        for (const char* set : {"Spread", "AllDays"}) {
            const std::string suffix = std::string(direction) + "/" + set;
            const double engine = find("Engine" + suffix), icu = find("Icu" + suffix), floor = find("Floor" + suffix);
            std::printf("%-28s %12.1f %12.1f %12.1f %12.1f %12.2f\n", suffix.c_str(), engine, icu, floor,
                        engine > 0 && icu > 0 ? icu / engine : 0.0, engine > 0 && floor > 0 ? engine / floor : 0.0);
        }
    }
    std::printf("\n%-28s %12s %12s %12s\n", "typed core", "engine", "floor", "engine/floor");
    for (const auto& [typed, floorName] :
         {std::pair{"ToLunar", "SolarToLunar"}, std::pair{"ToSolar", "LunarToSolar"}}) {
        for (const char* set : {"Spread", "AllDays"}) {
            const std::string name = std::string(typed) + "/" + set;
            const double engine = find("Engine" + name), floor = find(std::string("Floor") + floorName + "/" + set);
            std::printf("%-28s %12.1f %12.1f %12.2f\n", name.c_str(), engine, floor,
                        engine > 0 && floor > 0 ? engine / floor : 0.0);
        }
    }
    std::printf("\n%-28s %12.1f\n", "result text alone", find("ResultTextAlone/Spread"));
    std::printf("%-28s %12.1f\n", "solar term, all days", find("EngineSolarTermName/AllDays"));
    std::printf("%-28s %12.1f\n", "festival, all days", find("EngineLunarFestivalName/AllDays"));
    std::printf("\n%-28s %12s\n", "the everyday jobs", "engine");
    for (const char* name : {"ToLunar/Spread", "ToSolar/Spread", "LeapMonth/Spread", "MonthLength/Spread",
                             "ToText/Spread", "ParseLunarDate/Spread", "AnniversaryIn/Spread", "NextAnniversary/Spread",
                             "SolarTermDate/AllTerms", "DateInChina/Spread"}) {
        std::printf("%-28s %12.1f\n", name, find(std::string("Engine") + name));
    }
}

void RegisterAll() {
    const Inputs& in = Data();
    benchmark::RegisterBenchmark("EngineSolarToLunar/Spread", EngineSolarToLunar, in.spreadSolar);
    benchmark::RegisterBenchmark("FloorSolarToLunar/Spread", FloorSolarToLunar, in.spreadDays);
    benchmark::RegisterBenchmark("EngineLunarToSolar/Spread", EngineLunarToSolar, in.spreadLunar);
    benchmark::RegisterBenchmark("FloorLunarToSolar/Spread", FloorLunarToSolar, in.spreadLunar);
    benchmark::RegisterBenchmark("ResultTextAlone/Spread", ResultTextAlone, in.spreadLunar);
    benchmark::RegisterBenchmark("EngineSolarToLunar/AllDays", EngineSolarToLunar, in.allSolar);
    benchmark::RegisterBenchmark("FloorSolarToLunar/AllDays", FloorSolarToLunar, in.allDays);
    benchmark::RegisterBenchmark("EngineLunarToSolar/AllDays", EngineLunarToSolar, in.allLunar);
    benchmark::RegisterBenchmark("FloorLunarToSolar/AllDays", FloorLunarToSolar, in.allLunar);
    benchmark::RegisterBenchmark("EngineToLunar/Spread", EngineToLunar, in.spreadDates);
    benchmark::RegisterBenchmark("EngineToSolar/Spread", EngineToSolar, in.spreadLunarDates);
    benchmark::RegisterBenchmark("EngineToLunar/AllDays", EngineToLunar, in.allDates);
    benchmark::RegisterBenchmark("EngineToSolar/AllDays", EngineToSolar, in.allLunarDates);
    benchmark::RegisterBenchmark("EngineSolarTermName/AllDays", EngineSolarTermName, in.allDates);
    benchmark::RegisterBenchmark("EngineLunarFestivalName/AllDays", EngineLunarFestivalName, in.allLunar);
    benchmark::RegisterBenchmark("EngineLeapMonth/Spread", EngineLeapMonth, in.spreadLunarDates);
    benchmark::RegisterBenchmark("EngineMonthLength/Spread", EngineMonthLength, in.spreadLunarDates);
    benchmark::RegisterBenchmark("EngineToText/Spread", EngineToText, in.spreadLunarDates);
    benchmark::RegisterBenchmark("EngineParseLunarDate/Spread", EngineParseLunarDate, in.spreadTexts);
    benchmark::RegisterBenchmark("EngineAnniversaryIn/Spread", EngineAnniversaryIn, in);
    benchmark::RegisterBenchmark("EngineNextAnniversary/Spread", EngineNextAnniversary, in);
    benchmark::RegisterBenchmark("EngineSolarTermDate/AllTerms", EngineSolarTermDate, in.terms);
    benchmark::RegisterBenchmark("EngineDateInChina/Spread", EngineDateInChina, in.moments);
#ifdef LUNAR_HAVE_ICU
    benchmark::RegisterBenchmark("IcuSolarToLunar/Spread", IcuSolarToLunar, in.spreadDays);
    benchmark::RegisterBenchmark("IcuLunarToSolar/Spread", IcuLunarToSolar, in.spreadLunar);
    benchmark::RegisterBenchmark("IcuSolarToLunar/AllDays", IcuSolarToLunar, in.allDays);
    benchmark::RegisterBenchmark("IcuLunarToSolar/AllDays", IcuLunarToSolar, in.allLunar);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
#ifdef LUNAR_HAVE_ICU
    std::printf("ICU %s: on %d of %zu sampled days ICU's Chinese calendar differs from the engine\n", U_ICU_VERSION,
                IcuDisagreements(), Data().spreadDays.size());
#else
    std::printf("ICU was not found when this was built: the comparison with ICU is skipped\n");
#endif
    RegisterAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter.MedianNanoseconds());
    benchmark::Shutdown();
    return 0;
}
