// One case of the window, as the faces run it: what it does (the day the window opens on, a group filled in, one
// step) and what it states afterwards, and the check that runs it against a face and says what differs. The cases
// themselves are in window_cases.h.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "reference_months.h"
#include "window_test_text.h"

namespace window_cases {

using std::chrono::year_month_day;

struct Group {
    std::u16string year, month, day;
    bool operator==(const Group&) const = default;
};

// The window's six boxes, as the cases name them to the faces.
enum class Box { SolarYear, SolarMonth, SolarDay, LunarYear, LunarMonth, LunarDay };

inline std::string_view BoxName(Box box) {
    switch (box) {
        case Box::SolarYear:
            return "solar year";
        case Box::SolarMonth:
            return "solar month";
        case Box::SolarDay:
            return "solar day";
        case Box::LunarYear:
            return "lunar year";
        case Box::LunarMonth:
            return "lunar month";
        case Box::LunarDay:
            return "lunar day";
    }
    return "box";
}

// How a face shows a message box of its own; the form only hands the face the message.
struct ShownMessageBox {
    std::u16string title;
    std::vector<std::u16string> buttons;
    bool icon = false;
};

// What the message box says of itself: the window's caption as its title, and its one button.
inline constexpr std::u16string_view MessageBoxTitle = u"岚舟阴阳历转换 1.0 ";
inline constexpr std::u16string_view MessageBoxButton = u"确定";

enum class Step {
    Open,              // only open the window
    ChooseSolarMonth,  // choose the solar group's month from its list
    SolarToLunar,      // press 阳历转阴历
    LunarToSolar,      // press 阴历转阳历
    // With the case's box focused and its list closed: ↑ or ↓, or one notch of the wheel away from the user (up the
    // list) or towards the user (down the list).
    KeyUp,
    KeyDown,
    WheelUp,
    WheelDown,
};

struct WindowCase {
    std::string_view name{};
    year_month_day today{};
    Step step = Step::Open;
    bool fillsSolar = false;
    Group solar{};  // typed or chosen into the solar group before the step, when fillsSolar
    bool fillsLunar = false;
    Group lunar{};  // chosen (the month typed where it is no item) into the lunar group, when fillsLunar
    // What the groups show after the step; a group left out stays as it was before the step.
    bool checksSolar = false;
    Group solarAfter{};
    bool checksLunar = false;
    Group lunarAfter{};
    int solarDayItems = -1;  // the items of the solar day list afterwards, "1" to this; -1: not checked
    // Whether the lists that no step changes still hold exactly their items afterwards: both year lists "1900" to
    // "2100" (201 years, none added for a year shown outside the list), the solar months "1" to "12", the lunar
    // months 正 to 腊 and the lunar days 初一 to 三十.
    bool checksFixedLists = false;
    std::u16string_view message{};  // the one message box shown, or empty for none
    // How that box looks, where the face shows one of its own and messageTitle is not empty: its title, its one
    // button, and no icon.
    std::u16string_view messageTitle{}, messageButton{};
    // What hovering over each group shows afterwards, and what screen readers get as its boxes' description, where
    // the face has one; empty for no tip.
    bool checksTips = false;
    std::u16string_view solarTip{}, lunarTip{};
    Box box = Box::SolarYear;  // the box of a key or wheel step, and the box whose list opens, where opensList
    // Whether the box's list is opened at the end, and the item it opens on, highlighted: the item the box stands for.
    bool opensList = false;
    std::u16string_view listOpensOn{};
    // A step taken after filling in and before the case's step, unless it is Open: the case's step goes on from what
    // it leaves, and the groups left out of the check are as it left them.
    Step firstStep = Step::Open;
};

// A case's name as a test name: letters and digits, the rest as "_".
struct TestName {
    template <typename ParamInfo>
    std::string operator()(const ParamInfo& info) const {
        std::string name;
        for (const char c : info.param.name) {
            const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            name += letterOrDigit ? c : '_';
        }
        return name;
    }
};

// A text in UTF-8, in quotes and with each line break written as \n, for the messages of Check.
inline std::string Quoted(std::u16string_view text) {
    std::string quoted = "\"";
    for (const char c : window_test_text::Utf8(text)) {
        if (c == '\n') {
            quoted += "\\n";
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

// A group's three texts, each quoted, for the messages of a failed check.
inline std::string Describe(const Group& g) {
    std::string text;
    for (const std::u16string* part : {&g.year, &g.month, &g.day}) text += Quoted(*part) + ' ';
    return text;
}

// How GoogleTest prints a case: by its name.
inline void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

// How GoogleTest prints a group.
inline void PrintTo(const Group& g, std::ostream* out) {
    *out << Describe(g);
}

// The items of the lists that no step changes: both year lists, the solar months, the lunar months and days.
inline const std::vector<std::u16string>& YearItems() {
    static const std::vector<std::u16string> items = window_test_text::Numbers(1900, 2100);
    return items;
}
inline const std::vector<std::u16string>& SolarMonthItems() {
    static const std::vector<std::u16string> items = window_test_text::Numbers(1, 12);
    return items;
}
inline const std::vector<std::u16string>& LunarMonthItems() {
    static const std::vector<std::u16string> items(std::begin(reference::MonthNames), std::end(reference::MonthNames));
    return items;
}
inline const std::vector<std::u16string>& LunarDayItems() {
    static const std::vector<std::u16string> items(std::begin(reference::DayNames), std::end(reference::DayNames));
    return items;
}

// The check every face runs: opens the window, fills it in, takes the step and compares. Gives what differs,
// or nothing where the face behaves as the case says.
template <typename Window>
std::string Check(Window& window, const WindowCase& c) {
    window.Open(c.today);
    if (c.fillsSolar) window.FillSolar(c.solar);
    if (c.fillsLunar) window.FillLunar(c.lunar);
    const auto take = [&](Step step) {
        switch (step) {
            case Step::Open:
                break;
            case Step::ChooseSolarMonth:
                window.ChooseSolarMonth(c.solar.month);
                break;
            case Step::SolarToLunar:
                window.PressSolarToLunar();
                break;
            case Step::LunarToSolar:
                window.PressLunarToSolar();
                break;
            case Step::KeyUp:
            case Step::KeyDown:
            case Step::WheelUp:
            case Step::WheelDown:
                window.StepBox(c.box, step);
                break;
        }
    };
    take(c.firstStep);
    const Group solarBefore = window.Solar(), lunarBefore = window.Lunar();
    take(c.step);
    std::string differences;
    const Group solar = window.Solar(), lunar = window.Lunar();
    const Group& solarExpected = c.checksSolar ? c.solarAfter : solarBefore;
    const Group& lunarExpected = c.checksLunar ? c.lunarAfter : lunarBefore;
    if (solar != solarExpected)
        differences += "solar " + Describe(solar) + "instead of " + Describe(solarExpected) + "; ";
    if (lunar != lunarExpected)
        differences += "lunar " + Describe(lunar) + "instead of " + Describe(lunarExpected) + "; ";
    const auto compareList = [&](Box box, const std::vector<std::u16string>& expected) {
        const std::vector<std::u16string> items = window.Items(box);
        if (items != expected) {
            differences += std::string(BoxName(box)) + " list of " + std::to_string(items.size()) + " items" +
                           (items.empty() ? "" : " from " + Quoted(items.front()) + " to " + Quoted(items.back())) +
                           " instead of " + std::to_string(expected.size()) + "; ";
        }
    };
    if (c.solarDayItems >= 0) compareList(Box::SolarDay, window_test_text::Numbers(1, c.solarDayItems));
    if (c.checksFixedLists) {
        compareList(Box::SolarYear, YearItems());
        compareList(Box::SolarMonth, SolarMonthItems());
        compareList(Box::LunarYear, YearItems());
        compareList(Box::LunarMonth, LunarMonthItems());
        compareList(Box::LunarDay, LunarDayItems());
    }
    const std::vector<std::u16string> messages = window.Messages();
    const std::vector<std::u16string> expectedMessages =
        c.message.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{std::u16string(c.message)};
    if (messages != expectedMessages) {
        differences += std::to_string(messages.size()) + " message boxes";
        for (const std::u16string& message : messages) differences += ' ' + Quoted(message);
        differences += "; ";
    }
    if constexpr (requires { window.MessageBoxes(); }) {
        if (!c.messageTitle.empty()) {
            const std::vector<std::u16string> expectedButtons{std::u16string(c.messageButton)};
            for (const ShownMessageBox& box : window.MessageBoxes()) {
                if (box.title != c.messageTitle)
                    differences +=
                        "message box titled " + Quoted(box.title) + " instead of " + Quoted(c.messageTitle) + "; ";
                if (box.buttons != expectedButtons) {
                    differences += "message box buttons";
                    for (const std::u16string& button : box.buttons) differences += ' ' + Quoted(button);
                    differences += " instead of " + Quoted(c.messageButton) + "; ";
                }
                if (box.icon) differences += "an icon in the message box; ";
            }
        }
    }
    if (c.checksTips) {
        const auto compare = [&](const char* what, const std::u16string& shown, std::u16string_view expected) {
            if (shown != expected)
                differences += std::string(what) + ' ' + Quoted(shown) + " instead of " + Quoted(expected) + "; ";
        };
        compare("solar tip", window.SolarTip(), c.solarTip);
        compare("lunar tip", window.LunarTip(), c.lunarTip);
        if constexpr (requires { window.SolarDescription(); }) {
            compare("solar description", window.SolarDescription(), c.solarTip);
            compare("lunar description", window.LunarDescription(), c.lunarTip);
        }
    }
    // Last: opening a list may leave the box otherwise than the user left it.
    if (c.opensList) {
        const std::u16string opensOn = window.ListOpensOn(c.box);
        if (opensOn != c.listOpensOn)
            differences += std::string(BoxName(c.box)) + " list opens on " + Quoted(opensOn) + " instead of " +
                           Quoted(c.listOpensOn) + "; ";
    }
    return differences;
}

}  // namespace window_cases
