// The window's cases, written once and run against every face of it: the toolkit-free form over boxes in
// memory, the Qt window and the Windows window. Each case opens the window on a day, fills in a group as a user
// does (typing where the box is editable, choosing from the list where the text is an item), takes one step and
// states what both groups show afterwards.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window_case.h"
#include "window_test_text.h"

namespace window_cases {

using namespace std::chrono_literals;

inline Group G(std::u16string year, std::u16string month, std::u16string day) {
    return {std::move(year), std::move(month), std::move(day)};
}

inline WindowCase Opening(std::string_view name, year_month_day today, Group lunar, int dayItems) {
    using window_test_text::Number;
    WindowCase c{name, today};
    c.checksSolar = true;
    c.solarAfter = {Number(static_cast<int>(today.year())),
                    Number(static_cast<int>(static_cast<unsigned>(today.month()))),
                    Number(static_cast<int>(static_cast<unsigned>(today.day())))};
    c.checksLunar = true;
    c.lunarAfter = std::move(lunar);
    c.solarDayItems = dayItems;
    c.checksFixedLists = true;
    return c;
}

// Solar to lunar from a window opened on 5 May 2020; lunar empty: the lunar group stays as it was.
inline WindowCase ToLunar(std::string_view name, Group solar, Group lunar, int dayItems) {
    WindowCase c{name, 2020y / 5 / 5, Step::SolarToLunar, true, solar};
    c.checksSolar = true;
    c.solarAfter = std::move(solar);
    c.checksLunar = !lunar.year.empty();
    c.lunarAfter = std::move(lunar);
    c.solarDayItems = dayItems;
    c.checksFixedLists = true;
    return c;
}

// Lunar to solar from a window opened on 5 May 2020 (a month of 31 days); the month box shows monthAfter
// afterwards, and the solar day list holds the days of the month converted to.
inline WindowCase ToSolar(std::string_view name, Group lunar, Group solar, std::u16string monthAfter, int dayItems) {
    WindowCase c{name, 2020y / 5 / 5, Step::LunarToSolar};
    c.fillsLunar = true;
    c.lunar = lunar;
    c.checksSolar = true;
    c.solarAfter = solar;
    c.checksLunar = true;
    c.lunarAfter = {lunar.year, std::move(monthAfter), lunar.day};
    c.solarDayItems = dayItems;
    c.checksFixedLists = true;
    return c;
}

// A lunar day beyond its month: the message, in a box titled with the window's caption that has one button and no
// icon, and the solar group stays as it was.
inline WindowCase Refused(std::string_view name, Group lunar, std::u16string monthAfter) {
    WindowCase c{name, 2020y / 5 / 5, Step::LunarToSolar};
    c.fillsLunar = true;
    c.lunar = lunar;
    c.checksLunar = true;
    c.lunarAfter = {lunar.year, std::move(monthAfter), lunar.day};
    c.message = u"输入的农历日期不正确";
    c.checksFixedLists = true;
    c.messageTitle = MessageBoxTitle;
    c.messageButton = MessageBoxButton;
    return c;
}

// A year typed and a month chosen from a window opened on 24 October 2014: the day list follows.
inline WindowCase MonthChoice(std::string_view name, std::u16string year, std::u16string month, int dayItems) {
    WindowCase c{name, 2014y / 10 / 24, Step::ChooseSolarMonth, true, G(year, month, u"24")};
    c.checksSolar = true;
    c.solarAfter = G(year, month, u"24");
    c.solarDayItems = dayItems;
    c.checksFixedLists = true;
    return c;
}

// A year typed and a month chosen from the list in filling the group in, with no step after, from a window opened on
// 24 October 2014: the day list is the chosen month's, not the one the box showed before.
inline WindowCase MonthChosenInFilling(std::string_view name, std::u16string year, std::u16string month, int dayItems) {
    WindowCase c{name, 2014y / 10 / 24, Step::Open, true, G(year, month, u"24")};
    c.checksSolar = true;
    c.solarAfter = G(year, month, u"24");
    c.solarDayItems = dayItems;
    c.checksFixedLists = true;
    return c;
}

// A case that also states the groups' tips afterwards.
inline WindowCase WithTips(WindowCase c, std::u16string_view solarTip, std::u16string_view lunarTip) {
    c.checksTips = true;
    c.solarTip = solarTip;
    c.lunarTip = lunarTip;
    return c;
}

// A group filled in, and no conversion, in a window opened on 5 May 2020 (立夏, lunar 2020 四月十三): the tips.
inline WindowCase FilledTips(std::string_view name, bool solar, Group group, std::u16string_view solarTip,
                             std::u16string_view lunarTip) {
    WindowCase c{name, 2020y / 5 / 5};
    (solar ? c.fillsSolar : c.fillsLunar) = true;
    (solar ? c.solar : c.lunar) = std::move(group);
    return WithTips(std::move(c), solarTip, lunarTip);
}

// A window opened on a day, then a step that changes nothing: the groups stay as opening left them.
inline WindowCase ChangesNothing(std::string_view name, WindowCase opened, Step step) {
    opened.name = name;
    opened.step = step;
    return opened;
}

// A year typed and the month the box already shows chosen again, from a window opened on 10 February 2014: the
// choice rebuilds the day list all the same.
inline WindowCase SameMonthChosenAgain(std::string_view name, std::u16string year, int dayItems) {
    WindowCase c{name, 2014y / 2 / 10, Step::ChooseSolarMonth, true, G(year, u"2", u"10")};
    c.checksSolar = true;
    c.solarAfter = G(year, u"2", u"10");
    c.solarDayItems = dayItems;
    c.checksFixedLists = true;
    return c;
}

// A case that ends by opening a box's list: it opens on that item.
inline WindowCase OpeningList(WindowCase c, Box box, std::u16string_view item) {
    c.opensList = true;
    c.box = box;
    c.listOpensOn = item;
    return c;
}

// A step by key or wheel in a box, from a window opened on `today` with a group filled in (none where filled's year
// is empty): what the box's group shows afterwards, and the item its list then opens on, the empty text for none
// where the box's text stands for none (typed one character at a time, "30" passes "3" on the way, which no face
// marks once the text is "30"); left unchecked where opensOn is nullopt.
inline WindowCase Stepped(std::string_view name, year_month_day today, Group filled, Box box, Step step, Group after,
                          std::optional<std::u16string_view> opensOn) {
    const bool solar = box == Box::SolarYear || box == Box::SolarMonth || box == Box::SolarDay;
    WindowCase c{name, today, step};
    (solar ? c.fillsSolar : c.fillsLunar) = !filled.year.empty();
    (solar ? c.solar : c.lunar) = std::move(filled);
    (solar ? c.checksSolar : c.checksLunar) = true;
    (solar ? c.solarAfter : c.lunarAfter) = std::move(after);
    c.checksFixedLists = true;
    if (!opensOn) {
        c.box = box;
        return c;
    }
    return OpeningList(std::move(c), box, *opensOn);
}

// A case whose step follows a press of 阳历转阴历, which fills the solar day list anew.
inline WindowCase AfterSolarToLunar(WindowCase c) {
    c.firstStep = Step::SolarToLunar;
    return c;
}

inline const std::vector<WindowCase>& Cases() {
    static const std::vector<WindowCase> cases = {
        Opening("opens in a leap ninth month", 2014y / 10 / 24, G(u"2014", u"闰九", u"初一"), 31),
        Opening("opens on the eve of the New Year", 2015y / 2 / 18, G(u"2014", u"腊", u"三十"), 28),
        Opening("opens on the New Year", 2015y / 2 / 19, G(u"2015", u"正", u"初一"), 28),
        Opening("opens in a leap sixth month", 2025y / 7 / 25, G(u"2025", u"闰六", u"初一"), 31),
        Opening("opens on 29 February", 2012y / 2 / 29, G(u"2012", u"二", u"初八"), 29),
        Opening("opens in lunar 1899", 1900y / 1 / 15, G(u"1899", u"腊", u"十五"), 31),
        Opening("opens on the last day", 2100y / 12 / 31, G(u"2100", u"腊", u"初一"), 31),
        // No lunar date to show: the lunar group shows the year, and the last month and day of its lists.
        Opening("opens outside the calendar", 2150y / 6 / 1, G(u"2150", u"腊", u"三十"), 30),
        // Lunar 2150 converts to nothing, and no message says so.
        ChangesNothing("converts nothing outside the calendar",
                       Opening("", 2150y / 6 / 1, G(u"2150", u"腊", u"三十"), 30), Step::LunarToSolar),

        MonthChoice("February of a leap year", u"2012", u"2", 29),
        MonthChoice("February", u"2014", u"2", 28),
        MonthChoice("February of a century", u"1900", u"2", 28),
        MonthChoice("February of a fourth century", u"2000", u"2", 29),
        MonthChoice("April", u"2014", u"4", 30),
        MonthChoice("a year that is no number", u"abc", u"2", 0),
        MonthChoice("a year too large", u"99999999999999999999", u"2", 0),
        MonthChoice("a negative year", u"-4", u"2", 29),
        SameMonthChosenAgain("the same month chosen again", u"2012", 29),
        MonthChosenInFilling("a month chosen once", u"2014", u"2", 28),

        ToLunar("to a leap month", G(u"2014", u"10", u"24"), G(u"2014", u"闰九", u"初一"), 31),
        ToLunar("after the leap month", G(u"2014", u"11", u"22"), G(u"2014", u"十", u"初一"), 30),
        ToLunar("a day with a leading zero", G(u"2014", u"10", u"05"), G(u"2014", u"九", u"十二"), 31),
        ToLunar("to lunar 1899", G(u"1900", u"1", u"30"), G(u"1899", u"腊", u"三十"), 31),
        ToLunar("the New Year of 1900", G(u"1900", u"1", u"31"), G(u"1900", u"正", u"初一"), 31),
        ToLunar("no 30 February", G(u"2014", u"2", u"30"), {}, 28),
        ToLunar("no 29 February 1900", G(u"1900", u"2", u"29"), {}, 28),
        ToLunar("a year past the table", G(u"2101", u"1", u"1"), {}, 31),
        ToLunar("a year before the table", G(u"1899", u"12", u"31"), {}, 31),
        ToLunar("an empty day", G(u"2014", u"10", u""), {}, 31),
        ToLunar("a day with a space", G(u"2014", u"10", u"2 4"), {}, 31),
        ToLunar("a huge day", G(u"2014", u"10", u"999999999999999999999"), {}, 31),
        ToLunar("a Chinese day", G(u"2014", u"10", u"二十"), {}, 31),
        // A typed month outside the list converts nothing and empties the day list.
        ToLunar("a month with a space", G(u"2014", u" 2", u"24"), {}, 0),
        ToLunar("a month 0", G(u"2014", u"0", u"24"), {}, 0),
        ToLunar("a thirteenth month", G(u"2014", u"13", u"24"), {}, 0),
        ToLunar("a month of letters", G(u"2014", u"x", u"24"), {}, 0),
        ToLunar("a month past 16 bits", G(u"2014", u"65537", u"24"), {}, 0),
        ToLunar("a month past 32 bits", G(u"2014", u"4294967298", u"24"), {}, 0),
        ToLunar("a Chinese month", G(u"2014", u"十二", u"24"), {}, 0),
        ToLunar("a month with a sign", G(u"2014", u"+5", u"24"), {}, 0),

        ToSolar("from a leap ninth month", G(u"2014", u"闰九", u"初一"), G(u"2014", u"10", u"24"), u"闰九", 31),
        ToSolar("from the tenth month", G(u"2014", u"十", u"初一"), G(u"2014", u"11", u"22"), u"十", 30),
        ToSolar("from the ninth month", G(u"2014", u"九", u"初一"), G(u"2014", u"9", u"24"), u"九", 30),
        ToSolar("a leap fifth month 2014 has not", G(u"2014", u"闰五", u"初一"), G(u"2014", u"5", u"29"), u"闰五", 31),
        ToSolar("from a leap sixth month", G(u"2025", u"闰六", u"初一"), G(u"2025", u"7", u"25"), u"闰六", 31),
        ToSolar("to a day below ten", G(u"2014", u"九", u"十二"), G(u"2014", u"10", u"05"), u"九", 31),
        ToSolar("past 2100", G(u"2100", u"腊", u"廿九"), G(u"2101", u"1", u"28"), u"腊", 31),
        ToSolar("the month's last character counts", G(u"2014", u"十二", u"初一"), G(u"2014", u"3", u"01"), u"二", 31),
        // A month text that names no month ("2" is none of its names) converts the month chosen before: the
        // window opened in the fourth month.
        ToSolar("a month that names none", G(u"2014", u"2", u"初一"), G(u"2014", u"4", u"29"), u"2", 30),
        ToSolar("into February", G(u"2014", u"正", u"十五"), G(u"2014", u"2", u"14"), u"正", 28),
        ToSolar("a long leap month", G(u"2017", u"闰六", u"三十"), G(u"2017", u"8", u"21"), u"闰六", 31),

        Refused("day 30 of a short first month", G(u"2014", u"正", u"三十"), u"正"),
        Refused("day 30 of a short leap month", G(u"2014", u"闰九", u"三十"), u"闰九"),
        Refused("day 30 of a short leap eleventh month", G(u"2033", u"闰冬", u"三十"), u"闰冬"),
        Refused("day 30 of a short regular month", G(u"2017", u"六", u"三十"), u"六"),

        WithTips(Opening("opens on the winter solstice", 2026y / 12 / 22, G(u"2026", u"冬", u"十四"), 31),
                 u"星期二\n冬至", u"丙午年（马年）"),
        WithTips(Opening("opens on the Mid-Autumn Festival", 2026y / 9 / 25, G(u"2026", u"八", u"十五"), 30), u"星期五",
                 u"丙午年（马年）\n中秋节"),
        WithTips(Opening("opens on the lunar New Year's eve of 1899", 1900y / 1 / 30, G(u"1899", u"腊", u"三十"), 31),
                 u"星期二", u"己亥年（猪年）\n除夕"),
        WithTips(
            ToSolar("from the Dragon Boat Festival", G(u"2009", u"五", u"初五"), G(u"2009", u"5", u"28"), u"五", 31),
            u"星期四", u"己丑年（牛年）\n端午节"),
        WithTips(ToSolar("from the fifth of a leap fifth month", G(u"2009", u"闰五", u"初五"), G(u"2009", u"6", u"27"),
                         u"闰五", 30),
                 u"星期六", u"己丑年（牛年）"),
        FilledTips("a leap month without a conversion", false, G(u"2014", u"闰九", u"初九"), u"星期二\n立夏",
                   u"甲午年（马年）"),
        FilledTips("the last day of a short twelfth month", false, G(u"2100", u"腊", u"廿九"), u"星期二\n立夏",
                   u"庚申年（猴年）\n除夕"),
        FilledTips("a day the twelfth month lacks", false, G(u"2100", u"腊", u"三十"), u"星期二\n立夏",
                   u"庚申年（猴年）"),
        FilledTips("a term typed with leading zeros", true, G(u"2026", u"012", u"07"), u"星期一\n大雪",
                   u"庚子年（鼠年）"),
        // A typed month moves its list and its group's tip as the conversion reads it: a lunar month's last
        // character names it, and a number's leading zeros, however many, leave its value.
        OpeningList(FilledTips("a lunar month typed as 十二", false, G(u"2020", u"十二", u"初二"), u"星期二\n立夏",
                               u"庚子年（鼠年）\n龙抬头"),
                    Box::LunarMonth, u"二"),
        OpeningList(FilledTips("a solar month typed with ten digits", true, G(u"2020", u"0000000005", u"05"),
                               u"星期二\n立夏", u"庚子年（鼠年）"),
                    Box::SolarMonth, u"5"),
        FilledTips("a typed invalid date", true, G(u"2026", u"2", u"30"), u"", u"庚子年（鼠年）"),

        // Each list opens on the item its box stands for, whatever the text around it.
        OpeningList(Opening("the list of a leap month", 2014y / 10 / 24, G(u"2014", u"闰九", u"初一"), 31),
                    Box::LunarMonth, u"九"),
        OpeningList(ToSolar("the list of a converted day below ten", G(u"2014", u"九", u"十二"),
                            G(u"2014", u"10", u"05"), u"九", 31),
                    Box::SolarDay, u"5"),
        OpeningList(
            ToLunar("the list of a typed day below ten", G(u"2014", u"10", u"05"), G(u"2014", u"九", u"十二"), 31),
            Box::SolarDay, u"5"),
        OpeningList(ToSolar("the list of a leap month converted from", G(u"2025", u"闰六", u"初一"),
                            G(u"2025", u"7", u"25"), u"闰六", 31),
                    Box::LunarMonth, u"六"),

        // A step from a number outside the list goes to the nearest item that way, and from beyond its far end
        // nowhere; a step from an item, or from a text that stands for one, goes on from that item. A number that
        // stays outside the list opens it on no item.
        Stepped("a year before the list, Down", 2020y / 5 / 5, G(u"1899", u"5", u"5"), Box::SolarYear, Step::KeyDown,
                G(u"1900", u"5", u"5"), u"1900"),
        Stepped("a year before the list, wheel down", 2020y / 5 / 5, G(u"1899", u"5", u"5"), Box::SolarYear,
                Step::WheelDown, G(u"1900", u"5", u"5"), u"1900"),
        Stepped("a year before the list, Up", 2020y / 5 / 5, G(u"1899", u"5", u"5"), Box::SolarYear, Step::KeyUp,
                G(u"1899", u"5", u"5"), u""),
        Stepped("a year past the list, Up", 2020y / 5 / 5, G(u"2101", u"5", u"5"), Box::SolarYear, Step::KeyUp,
                G(u"2100", u"5", u"5"), u"2100"),
        Stepped("a year past the list, wheel up", 2020y / 5 / 5, G(u"2101", u"5", u"5"), Box::SolarYear, Step::WheelUp,
                G(u"2100", u"5", u"5"), u"2100"),
        Stepped("a year past the list, Down", 2020y / 5 / 5, G(u"2101", u"5", u"5"), Box::SolarYear, Step::KeyDown,
                G(u"2101", u"5", u"5"), u""),
        Stepped("a year past the list after its first year, Up", 1900y / 1 / 15, G(u"2101", u"1", u"15"),
                Box::SolarYear, Step::KeyUp, G(u"2100", u"1", u"15"), u"2100"),
        Stepped("a year far past the list, Up", 2020y / 5 / 5, G(u"99999999999999999999", u"5", u"5"), Box::SolarYear,
                Step::KeyUp, G(u"2100", u"5", u"5"), u"2100"),
        Stepped("a negative year, Down", 2020y / 5 / 5, G(u"-4", u"5", u"5"), Box::SolarYear, Step::KeyDown,
                G(u"1900", u"5", u"5"), u"1900"),
        Stepped("a year with a leading zero, Down", 2020y / 5 / 5, G(u"02014", u"5", u"5"), Box::SolarYear,
                Step::KeyDown, G(u"2015", u"5", u"5"), u"2015"),
        Stepped("a year of letters, Down", 2020y / 5 / 5, G(u"abc", u"5", u"5"), Box::SolarYear, Step::KeyDown,
                G(u"2021", u"5", u"5"), u"2021"),
        // A typed number equal to an item's value but not its text ("+5" is no month) steps to the nearest item
        // beyond it that way, not to that item.
        Stepped("a month with a sign, Down", 2020y / 5 / 5, G(u"2020", u"+5", u"5"), Box::SolarMonth, Step::KeyDown,
                G(u"2020", u"6", u"5"), u"6"),
        Stepped("a month with a sign, Up", 2020y / 5 / 5, G(u"2020", u"+5", u"5"), Box::SolarMonth, Step::KeyUp,
                G(u"2020", u"4", u"5"), u"4"),
        // A text that stands for no item, in a day list filled anew with no item chosen: Down goes to the first
        // item, Up nowhere.
        AfterSolarToLunar(Stepped("a day of letters on no item, Down", 2014y / 2 / 10, G(u"2014", u"2", u"x"),
                                  Box::SolarDay, Step::KeyDown, G(u"2014", u"2", u"1"), u"1")),
        AfterSolarToLunar(Stepped("a day of letters on no item, Up", 2014y / 2 / 10, G(u"2014", u"2", u"x"),
                                  Box::SolarDay, Step::KeyUp, G(u"2014", u"2", u"x"), u"")),
        Stepped("a day past a short month, Up", 2014y / 2 / 10, G(u"2014", u"2", u"30"), Box::SolarDay, Step::KeyUp,
                G(u"2014", u"2", u"28"), u"28"),
        Stepped("a day past a short month, wheel down", 2014y / 2 / 10, G(u"2014", u"2", u"30"), Box::SolarDay,
                Step::WheelDown, G(u"2014", u"2", u"30"), u""),
        Stepped("a month 0, Down", 2014y / 2 / 10, G(u"2014", u"0", u"10"), Box::SolarMonth, Step::KeyDown,
                G(u"2014", u"1", u"10"), u"1"),
        Stepped("a thirteenth month, Up", 2014y / 2 / 10, G(u"2014", u"13", u"10"), Box::SolarMonth, Step::KeyUp,
                G(u"2014", u"12", u"10"), u"12"),
        Stepped("a leap month, Down", 2020y / 5 / 5, G(u"2014", u"闰九", u"初一"), Box::LunarMonth, Step::KeyDown,
                G(u"2014", u"十", u"初一"), u"十"),
        Stepped("a month that names none, wheel down", 2020y / 5 / 5, G(u"2014", u"x", u"初一"), Box::LunarMonth,
                Step::WheelDown, G(u"2014", u"五", u"初一"), u"五"),
        Stepped("the lunar year 1899, Down", 1900y / 1 / 15, {}, Box::LunarYear, Step::KeyDown,
                G(u"1900", u"腊", u"十五"), u"1900"),
        Stepped("the lunar year 1899, wheel down", 1900y / 1 / 15, {}, Box::LunarYear, Step::WheelDown,
                G(u"1900", u"腊", u"十五"), u"1900"),
        Stepped("the lunar year 2150, Up", 2150y / 6 / 1, {}, Box::LunarYear, Step::KeyUp, G(u"2100", u"腊", u"三十"),
                u"2100"),
        Stepped("the lunar year 2150, Down", 2150y / 6 / 1, {}, Box::LunarYear, Step::KeyDown,
                G(u"2150", u"腊", u"三十"), u""),
    };
    return cases;
}

}  // namespace window_cases
