#include "converter_form.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace converter_form {

namespace lc = lunar_calendar;

namespace {

// A typed number: ASCII digits after an optional sign, nothing else, within the integer type.
template <typename Integer>
std::optional<Integer> ReadInteger(std::u16string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        const int digit = c - u'0';
        if (value > (std::numeric_limits<long long>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max()) return std::nullopt;
    return static_cast<Integer>(value);
}

std::u16string Number(int value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

// "1" to the last day of a solar month.
std::vector<std::u16string> DayNumbers(int days) {
    std::vector<std::u16string> numbers;
    for (int day = 1; day <= days; ++day) numbers.push_back(Number(day));
    return numbers;
}

// "初一" to "三十", in day order.
const std::vector<std::u16string>& LunarDayNameList() {
    static const std::vector<std::u16string> names = [] {
        std::vector<std::u16string> list;
        for (std::size_t day = 1; day <= 30; ++day) list.emplace_back(lc::LunarDayNames.substr((day - 1) * 2, 2));
        return list;
    }();
    return names;
}

bool HoldsExactly(const FormBox& box, const std::vector<std::u16string>& items) {
    if (box.ItemCount() != static_cast<int>(items.size())) return false;
    for (int i = 0; i < box.ItemCount(); ++i) {
        if (box.ItemText(i) != items[static_cast<std::size_t>(i)]) return false;
    }
    return true;
}

// A typed number as the conversion reads a date's field: ASCII digits only ("05" is 5), at most nine of them.
std::optional<int> ReadDigits(std::u16string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// What a number box's text stands for: its item of the same number ("05" is item "5"); -1 for none.
int NumberItemIndex(const FormBox& box, std::u16string_view text) {
    const auto value = ReadDigits(text);
    return value ? box.FindItem(Number(*value)) : -1;
}

// What the lunar month box's text stands for: the month's item, also for a leap month ("闰九" is item "九").
int LunarMonthItemIndex(const FormBox& box, std::u16string_view text) {
    if (text.starts_with(lc::LeapMarker)) text.remove_prefix(lc::LeapMarker.size());
    return box.FindItem(text);
}

// Reads the engine's "yyyy/M/d" back as a date.
std::optional<std::chrono::year_month_day> ReadShortDate(std::u16string_view text) {
    std::array<int, 3> fields{};
    std::size_t field = 0;
    bool digitSeen = false;
    for (const char16_t c : text) {
        if (c == u'/' && digitSeen && field < 2) {
            ++field;
            digitSeen = false;
        } else if (c >= u'0' && c <= u'9' && fields[field] < 100000) {
            fields[field] = fields[field] * 10 + (c - u'0');
            digitSeen = true;
        } else {
            return std::nullopt;
        }
    }
    if (field != 2 || !digitSeen || fields[1] > 12 || fields[2] > 31) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{fields[0]},
                                           std::chrono::month{static_cast<unsigned>(fields[1])},
                                           std::chrono::day{static_cast<unsigned>(fields[2])}};
    if (!date.ok()) return std::nullopt;
    return date;
}

// A date as "yyyy-mm-dd": four-digit year, two-digit month and day.
std::u16string IsoDateText(const std::chrono::year_month_day& date) {
    const auto padded = [](int value, std::size_t width) {
        std::u16string text = Number(value);
        if (text.size() < width) text.insert(0, width - text.size(), u'0');
        return text;
    };
    return padded(static_cast<int>(date.year()), 4) + u'-' +
           padded(static_cast<int>(static_cast<unsigned>(date.month())), 2) + u'-' +
           padded(static_cast<int>(static_cast<unsigned>(date.day())), 2);
}

// A tip's first line, and below it the second where there is one.
std::u16string WithSecondLine(std::u16string firstLine, std::u16string_view secondLine) {
    if (!secondLine.empty()) (firstLine += u'\n') += secondLine;
    return firstLine;
}

// The festival of the lunar date the boxes show: the month as a month name with "闰" before it for the leap month,
// the day as a day name; nothing where they show anything else.
std::u16string_view ShownFestival(int year, std::u16string_view monthText, std::u16string_view dayText) {
    const bool leap = monthText.starts_with(lc::LeapMarker);
    if (leap) monthText.remove_prefix(lc::LeapMarker.size());
    const std::size_t month = monthText.size() == 1 ? lc::LunarMonthNames.find(monthText) : std::u16string_view::npos;
    if (month == std::u16string_view::npos) return {};
    for (std::size_t day = 1; day <= 30; ++day) {
        if (lc::LunarDayNames.substr((day - 1) * 2, 2) == dayText) {
            return lc::LunarFestivalName(year, static_cast<int>(month) + 1, static_cast<int>(day), leap);
        }
    }
    return {};
}

template <typename Handler>
void RunHandler(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
    }
}

}  // namespace

ConverterForm::ConverterForm(const FormBoxes& boxes, lc::MessageSink showMessage)
    : boxes_(boxes), showMessage_(std::move(showMessage)) {}

void ConverterForm::Load(std::chrono::year_month_day today) noexcept {
    RunHandler([&] { LoadLists(today); });
}

void ConverterForm::Cbl_Month_Click() noexcept {
    RunHandler([&] { RefillSolarDayList(); });
}

void ConverterForm::Combo2_Click() noexcept {
    RunHandler([&] { RefillLunarDayList(); });
}

void ConverterForm::Command1_Click() noexcept {
    RunHandler([&] { LunarToSolar(); });
}

void ConverterForm::Command2_Click() noexcept {
    RunHandler([&] { SolarToLunar(); });
}

void ConverterForm::TextEdited(FormBox& box) noexcept {
    RunHandler([&] { KeepCurrentItemInStep(box); });
}

std::u16string ConverterForm::LunarGroupTip() const noexcept {
    try {
        const auto year = ReadInteger<std::int32_t>(boxes_.Combo1.ShownText());
        if (!year) return {};
        const std::u16string name = lc::LunarYearName(*year);
        if (name.empty()) return {};
        return WithSecondLine(name + u"年（" + lc::ZodiacAnimal(*year) + u"年）",
                              ShownFestival(*year, boxes_.Combo2.ShownText(), boxes_.Combo3.ShownText()));
    } catch (...) {
        return {};
    }
}

std::u16string ConverterForm::SolarGroupTip() const noexcept {
    try {
        const auto year = ReadDigits(boxes_.Cbl_Year.ShownText());
        const auto month = ReadDigits(boxes_.Cbl_Month.ShownText());
        const auto day = ReadDigits(boxes_.Cbl_day.ShownText());
        // std::chrono keeps a month and a day in a byte: larger numbers are no date, not another one.
        if (!year || !month || !day || *year > 9999 || *month > 12 || *day > 31) return {};
        const std::chrono::year_month_day date{std::chrono::year{*year},
                                               std::chrono::month{static_cast<unsigned>(*month)},
                                               std::chrono::day{static_cast<unsigned>(*day)}};
        const std::u16string weekday = lc::WeekdayName(date);
        if (weekday.empty()) return {};
        return WithSecondLine(weekday, lc::SolarTermName(date));
    } catch (...) {
        return {};
    }
}

void ConverterForm::LoadLists(std::chrono::year_month_day today) {
    const int year = static_cast<int>(today.year());
    const int month = static_cast<int>(static_cast<unsigned>(today.month()));
    const int day = static_cast<int>(static_cast<unsigned>(today.day()));

    std::vector<std::u16string> years;
    for (int y = 1900; y <= 2100; ++y) years.push_back(Number(y));
    boxes_.Cbl_Year.ReplaceItems(years);
    boxes_.Combo1.ReplaceItems(years);
    Show(boxes_.Cbl_Year, Number(year));
    Show(boxes_.Combo1, Number(year));

    std::vector<std::u16string> solarMonths, lunarMonths;
    for (std::size_t m = 1; m <= 12; ++m) {
        solarMonths.push_back(lc::MonthLabels.at(m));
        lunarMonths.emplace_back(lc::LunarMonthNames.substr(m - 1, 1));
    }
    boxes_.Cbl_Month.ReplaceItems(solarMonths);
    boxes_.Combo2.ReplaceItems(lunarMonths);
    for (int m = 0; m < 12; ++m) SelectLunarMonth(m);  // each choice fills the lunar day list anew
    SelectSolarMonth(month - 1);
    Show(boxes_.Cbl_Month, Number(month));

    const int days = lc::SolarMonthLength(ReadInteger<std::int32_t>(boxes_.Cbl_Year.ShownText()).value_or(0),
                                          ReadInteger<std::int32_t>(boxes_.Cbl_Month.ShownText()).value_or(0));
    boxes_.Cbl_day.ReplaceItems(DayNumbers(days));
    if (days > 0) boxes_.Cbl_day.SelectItem(days - 1);  // the last day added is the one selected
    Show(boxes_.Cbl_day, Number(day));

    RefillLunarDayList();
    const std::u16string todayText = Number(year) + u' ' + Number(month) + u' ' + Number(day);
    const std::u16string lunarToday = lc::SolarToLunar(todayText);
    if (!lunarToday.empty()) ShowLunarDate(lunarToday);
}

void ConverterForm::RefillSolarDayList() {
    const std::u16string shownDay = boxes_.Cbl_day.ShownText();
    // A year or month that is no number, or no month, leaves the list empty.
    const auto year = ReadInteger<std::int32_t>(boxes_.Cbl_Year.ShownText());
    const auto month = ReadInteger<std::int32_t>(boxes_.Cbl_Month.ShownText());
    const int days = year && month ? lc::SolarMonthLength(*year, *month) : 0;
    boxes_.Cbl_day.ReplaceItems(DayNumbers(days));
    Show(boxes_.Cbl_day, shownDay);
}

void ConverterForm::RefillLunarDayList() {
    FormBox& dayBox = boxes_.Combo3;
    const int chosen = dayBox.CurrentIndex();
    const std::u16string chosenDay = chosen < 0 ? std::u16string() : dayBox.ItemText(chosen);
    // Nothing but this fills the list, so it mostly holds the names already; re-adding them is wasted work.
    if (!HoldsExactly(dayBox, LunarDayNameList())) dayBox.ReplaceItems(LunarDayNameList());
    dayBox.SelectItem(dayBox.ItemCount() - 1);  // the last name added, "三十", is the one selected
    if (!chosenDay.empty()) dayBox.ShowText(chosenDay);
}

void ConverterForm::SelectSolarMonth(int index) {
    if (index < 0 || index >= boxes_.Cbl_Month.ItemCount()) return;
    boxes_.Cbl_Month.SelectItem(index);
    RefillSolarDayList();  // as a choice of that month does
}

void ConverterForm::SelectLunarMonth(int index) {
    if (index < 0 || index >= boxes_.Combo2.ItemCount()) return;
    boxes_.Combo2.SelectItem(index);
    RefillLunarDayList();  // as a choice of that month does
}

// "2014闰九月初一" into the lunar group: year, month part ("闰九") and day name.
void ConverterForm::ShowLunarDate(std::u16string_view lunarDate) {
    if (lunarDate.size() < 8) return;
    Show(boxes_.Combo2, lunarDate.substr(4, lunarDate.size() - 7));
    Show(boxes_.Combo3, lunarDate.substr(lunarDate.size() - 2));
    Show(boxes_.Combo1, lunarDate.substr(0, 4));
}

// Whatever the form writes into a box, the box's list goes on from the item it stands for.
void ConverterForm::Show(FormBox& box, std::u16string_view text) {
    box.ShowText(text);
    KeepCurrentItemInStep(box);
}

void ConverterForm::KeepCurrentItemInStep(FormBox& box) {
    const std::u16string shown = box.ShownText();
    int index = -1;
    if (&box == &boxes_.Cbl_Year || &box == &boxes_.Cbl_Month || &box == &boxes_.Cbl_day) {
        index = NumberItemIndex(box, shown);
    } else if (&box == &boxes_.Combo2) {
        index = LunarMonthItemIndex(box, shown);
    }
    // A text that stands for no item leaves the list where it was.
    if (index >= 0 && index != box.CurrentIndex()) box.MarkCurrentItem(index);
}

void ConverterForm::SolarToLunar() {
    RefillSolarDayList();
    const std::u16string solarDate =
        boxes_.Cbl_Year.ShownText() + u' ' + boxes_.Cbl_Month.ShownText() + u' ' + boxes_.Cbl_day.ShownText();
    const std::u16string lunarDate = lc::SolarToLunar(solarDate);
    if (lunarDate.empty()) return;
    ShowLunarDate(lunarDate);
}

void ConverterForm::LunarToSolar() {
    const std::u16string monthText = boxes_.Combo2.ShownText();
    LeapChosen = monthText.starts_with(lc::LeapMarker);
    if (!monthText.empty())
        SelectLunarMonth(boxes_.Combo2.FindItem(std::u16string_view(monthText).substr(monthText.size() - 1)));

    const auto year = ReadInteger<std::int16_t>(boxes_.Combo1.ShownText()).value_or(0);
    const auto month = static_cast<std::int16_t>(boxes_.Combo2.CurrentIndex() + 1);
    const auto day = static_cast<std::int16_t>(boxes_.Combo3.CurrentIndex() + 1);
    const std::u16string solarDate = lc::LunarToSolar(year, month, day, LeapChosen, showMessage_);
    if (const auto date = ReadShortDate(solarDate)) {
        const std::u16string isoDate = IsoDateText(*date);
        Show(boxes_.Cbl_Year, std::u16string_view(isoDate).substr(0, 4));
        SelectSolarMonth(ReadInteger<int>(std::u16string_view(isoDate).substr(5, 2)).value_or(0) - 1);
        Show(boxes_.Cbl_day, std::u16string_view(isoDate).substr(isoDate.size() - 2));
    }
    // Converted or refused, the month box keeps the leap month the user entered: a refused 闰冬 left as 冬 would
    // make the next press convert another month without a word.
    const std::u16string shownMonth = boxes_.Combo2.ShownText();
    if (LeapChosen && !shownMonth.starts_with(lc::LeapMarker)) {
        Show(boxes_.Combo2, std::u16string(lc::LeapMarker) + shownMonth);
    }
}

}  // namespace converter_form
