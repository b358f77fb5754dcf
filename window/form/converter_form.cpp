#include "converter_form.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "box_texts.h"
#include "lunar_calendar/almanac.h"

namespace converter_form {

namespace lc = lunar_calendar;

namespace {

// The years of both year lists: those whose Gregorian days convert.
constexpr int FirstListYear = lc::FirstSolarYear;
constexpr int LastListYear = lc::LastTableYear;

// "1" to the last day of a solar month.
std::vector<std::u16string> DayNumbers(int days) {
    std::vector<std::u16string> numbers;
    for (int day = 1; day <= days; ++day) numbers.push_back(NumberText(day));
    return numbers;
}

// "初一" to "三十", in day order.
const std::vector<std::u16string>& LunarDayNameList() {
    static const std::vector<std::u16string> names = [] {
        std::vector<std::u16string> list;
        for (int day = 1; day <= 30; ++day) list.push_back(LunarDayText(day));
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

// A tip's first line, and below it the second where there is one.
std::u16string WithSecondLine(std::u16string firstLine, std::u16string_view secondLine) {
    if (!secondLine.empty()) (firstLine += u'\n') += secondLine;
    return firstLine;
}

// The festival of the lunar date the boxes show, as the month box and the day box read; nothing where they name
// no month or no day.
std::u16string_view ShownFestival(int year, std::u16string_view monthText, std::u16string_view dayText) {
    const auto month = ReadLunarMonth(monthText);
    const auto day = ReadLunarDay(dayText);
    if (!month || !day) return {};
    return lc::LunarFestivalName({year, month->month, month->leap, *day});
}

// A year or a month as the boxes hold it, within what the calendar's functions take; none for anything else.
std::optional<int> ReadCalendarNumber(std::u16string_view text, bool signAllowed) {
    const auto value = signAllowed ? lc::ReadTypedNumber(text) : lc::ReadDateField(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// A lunar date as the lunar group shows it, in one phrase: "2014年闰九月初一", the month's and the day's names as
// the boxes hold them.
std::u16string LunarDatePhrase(std::u16string_view year, std::u16string_view month, std::u16string_view day) {
    std::u16string phrase(year);
    phrase += u'年';
    phrase += month;
    phrase += u'月';
    phrase += day;
    return phrase;
}

// A Gregorian date as the solar group shows it, in one phrase: "2014年10月5日", each number as it is said, the day
// "05" as 5; nothing where a box holds no number.
std::u16string SolarDatePhrase(std::u16string_view year, std::u16string_view month, std::u16string_view day) {
    const auto yearNumber = lc::ReadDateField(year), monthNumber = lc::ReadDateField(month),
               dayNumber = lc::ReadDateField(day);
    if (!yearNumber || !monthNumber || !dayNumber) return {};
    return NumberText(*yearNumber) + u'年' + NumberText(*monthNumber) + u'月' + NumberText(*dayNumber) + u'日';
}

// Shows a text in a box together with the item it stands for, which the form knows from the list it filled: the
// list goes on from that item. An index outside the list leaves the list where it was.
void ShowWithItem(FormBox& box, std::u16string_view text, int index) {
    box.ShowText(text);
    if (index >= 0 && index < box.ItemCount() && index != box.CurrentIndex()) box.MarkCurrentItem(index);
}

// The form's one catch, at its boundary with the toolkit: no exception reaches the toolkit's event loop. A handler
// that fails ends quietly; a tip that fails is no tip.
template <typename Work>
auto Guarded(Work&& work) noexcept -> decltype(work()) {
    try {
        return work();
    } catch (...) {
        return decltype(work())();
    }
}

}  // namespace

ConverterForm::ConverterForm(const FormBoxes& boxes, lc::MessageSink showMessage)
    : boxes_(boxes), showMessage_(std::move(showMessage)) {}

void ConverterForm::Load(std::chrono::year_month_day today) noexcept {
    Guarded([&] { LoadLists(today); });
}

void ConverterForm::Cbl_Month_Click() noexcept {
    Guarded([&] { RefillSolarDayList(); });
}

void ConverterForm::Combo2_Click() noexcept {
    Guarded([&] { RefillLunarDayList(); });
}

void ConverterForm::Command1_Click() noexcept {
    written_.reset();
    Guarded([&] { LunarToSolar(); });
}

void ConverterForm::Command2_Click() noexcept {
    written_.reset();
    Guarded([&] { SolarToLunar(); });
}

void ConverterForm::ItemChosen(FormBox& box) noexcept {
    Guarded([&] {
        const window_design::BoxDesign* design = DesignOf(box);
        if (!design || !design->choosingFitsDays) return;
        // A toolkit may tell of the choice before it writes the item into the box (Windows does); the Click reads the
        // box's text.
        if (const int chosen = box.CurrentIndex(); chosen >= 0) box.SelectItem(chosen);
        FitDaysToChosenMonth(box);
    });
}

void ConverterForm::TextEdited(FormBox& box) noexcept {
    Guarded([&] { KeepCurrentItemInStep(box); });
}

bool ConverterForm::StepItems(FormBox& box, int steps) noexcept {
    return Guarded([&] { return Step(box, steps); });
}

int ConverterForm::ShownItem(const FormBox& box) const noexcept {
    try {
        return ItemStoodFor(box, box.ShownText());
    } catch (...) {
        return -1;  // marks no item
    }
}

std::u16string ConverterForm::LunarGroupTip() const noexcept {
    return Guarded([&]() -> std::u16string {
        const auto year = ReadCalendarNumber(boxes_.Combo1.ShownText(), false);
        if (!year) return {};
        const std::u16string name = lc::LunarYearName(*year);
        if (name.empty()) return {};
        return WithSecondLine(name + u"年（" + lc::ZodiacAnimal(*year) + u"年）",
                              ShownFestival(*year, boxes_.Combo2.ShownText(), boxes_.Combo3.ShownText()));
    });
}

std::u16string ConverterForm::ConversionPhrase() const noexcept {
    return Guarded([&]() -> std::u16string {
        if (written_ == window_design::Group::Lunar) {
            return LunarDatePhrase(boxes_.Combo1.ShownText(), boxes_.Combo2.ShownText(), boxes_.Combo3.ShownText());
        }
        if (written_ == window_design::Group::Solar) {
            return SolarDatePhrase(boxes_.Cbl_Year.ShownText(), boxes_.Cbl_Month.ShownText(),
                                   boxes_.Cbl_day.ShownText());
        }
        return {};
    });
}

std::u16string ConverterForm::SolarGroupTip() const noexcept {
    return Guarded([&]() -> std::u16string {
        // The date as the conversion reads it.
        const auto date =
            lc::ReadSolarDate(boxes_.Cbl_Year.ShownText(), boxes_.Cbl_Month.ShownText(), boxes_.Cbl_day.ShownText());
        if (!date) return {};
        const std::u16string weekday = lc::WeekdayName(*date);
        if (weekday.empty()) return {};
        return WithSecondLine(weekday, lc::SolarTermName(*date));
    });
}

void ConverterForm::LoadLists(std::chrono::year_month_day today) {
    const int year = static_cast<int>(today.year());
    const int month = static_cast<int>(static_cast<unsigned>(today.month()));
    const int day = static_cast<int>(static_cast<unsigned>(today.day()));

    std::vector<std::u16string> years;
    for (int y = FirstListYear; y <= LastListYear; ++y) years.push_back(NumberText(y));
    boxes_.Cbl_Year.ReplaceItems(years);
    boxes_.Combo1.ReplaceItems(years);
    Show(boxes_.Cbl_Year, NumberText(year));
    Show(boxes_.Combo1, NumberText(year));

    std::vector<std::u16string> solarMonths, lunarMonths;
    for (std::size_t m = 1; m <= 12; ++m) {
        solarMonths.push_back(lc::MonthLabels.at(m));
        lunarMonths.push_back(LunarMonthText(static_cast<int>(m), false));
    }
    boxes_.Cbl_Month.ReplaceItems(solarMonths);
    boxes_.Combo2.ReplaceItems(lunarMonths);
    for (int m = 0; m < 12; ++m) SelectLunarMonth(m);  // each choice fills the lunar day list anew
    SelectSolarMonth(month - 1);
    Show(boxes_.Cbl_Month, NumberText(month));

    const int days = lc::SolarMonthLength(year, month);
    boxes_.Cbl_day.ReplaceItems(DayNumbers(days));
    if (days > 0) boxes_.Cbl_day.SelectItem(days - 1);  // the last day added is the one selected
    Show(boxes_.Cbl_day, NumberText(day));

    RefillLunarDayList();
    if (const auto lunarToday = lc::ToLunar(today)) ShowLunarDate(*lunarToday);
}

void ConverterForm::RefillSolarDayList() {
    RefillSolarDayList(boxes_.Cbl_Year.ShownText(), boxes_.Cbl_Month.ShownText(), boxes_.Cbl_day.ShownText());
}

void ConverterForm::RefillSolarDayList(std::u16string_view yearText, std::u16string_view monthText,
                                       std::u16string_view shownDay) {
    // A year or month that is no number, or no month, leaves the list empty. The month is read as the conversion
    // reads it ("+5" is none); the days of a month are the proleptic calendar's for any year, a negative one too.
    const auto year = ReadCalendarNumber(yearText, true);
    const auto month = ReadCalendarNumber(monthText, false);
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
    // The day chosen before is shown again straight away where the list holds it: selected after "三十", the box
    // would be drawn twice at every month's choice and every lunar-to-solar press.
    if (chosenDay.empty() || dayBox.FindItem(chosenDay) < 0) {
        dayBox.SelectItem(dayBox.ItemCount() - 1);  // the last name added, "三十", is the one selected
    }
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

// A lunar date into the lunar group: the month name, with "闰" before a leap month's ("闰九"), the day name and the
// year, which may be one outside the list (1899).
void ConverterForm::ShowLunarDate(const lc::LunarDate& date) {
    ShowWithItem(boxes_.Combo2, LunarMonthText(date.month, date.leap), date.month - 1);
    boxes_.Combo3.ShowText(LunarDayText(date.day));
    boxes_.Combo1.ShowText(NumberText(date.year));
}

// A Gregorian date into the solar group: the year, also one outside the list (2101); the month chosen from its list,
// which fills the day list with the month's days, as the month's choice does; the day with two digits ("05").
void ConverterForm::ShowSolarDate(std::chrono::year_month_day date) {
    const int year = static_cast<int>(date.year());
    const int month = static_cast<int>(static_cast<unsigned>(date.month()));
    const int day = static_cast<int>(static_cast<unsigned>(date.day()));
    ShowWithItem(boxes_.Cbl_Year, NumberText(year), year - FirstListYear);
    if (month >= 1 && month <= boxes_.Cbl_Month.ItemCount()) {
        boxes_.Cbl_Month.SelectItem(month - 1);
        boxes_.Cbl_day.ReplaceItems(DayNumbers(lc::SolarMonthLength(year, month)));
    }
    ShowWithItem(boxes_.Cbl_day, TwoDigitText(day), day - 1);
}

// Whatever the form writes into a box, the box's list goes on from the item it stands for.
void ConverterForm::Show(FormBox& box, std::u16string_view text) {
    box.ShowText(text);
    KeepCurrentItemInStep(box);
}

void ConverterForm::KeepCurrentItemInStep(FormBox& box) {
    const int index = ItemStoodFor(box, box.ShownText());
    // A text that stands for no item leaves the list where it was.
    if (index >= 0 && index != box.CurrentIndex()) box.MarkCurrentItem(index);
}

int ConverterForm::ItemStoodFor(const FormBox& box, std::u16string_view text) const {
    const window_design::BoxDesign* design = DesignOf(box);
    return design ? converter_form::ItemStoodFor(box, design->kind, text) : -1;
}

const window_design::BoxDesign* ConverterForm::DesignOf(const FormBox& box) const {
    const FormBox* const inDesignOrder[] = {&boxes_.Cbl_Year, &boxes_.Cbl_Month, &boxes_.Cbl_day,
                                            &boxes_.Combo1,   &boxes_.Combo2,    &boxes_.Combo3};
    static_assert(std::size(inDesignOrder) == std::size(window_design::Boxes));
    for (std::size_t i = 0; i < std::size(inDesignOrder); ++i) {
        if (inDesignOrder[i] == &box) return &window_design::Boxes[i];
    }
    return nullptr;
}

bool ConverterForm::IsNumberBox(const FormBox& box) const {
    const window_design::BoxDesign* design = DesignOf(box);
    return design && design->kind == window_design::BoxKind::Number;
}

// A month chosen: the group's day list fits it, as the month's Click does.
void ConverterForm::FitDaysToChosenMonth(const FormBox& box) {
    const window_design::BoxDesign* design = DesignOf(box);
    if (!design || !design->choosingFitsDays) return;
    design->group == window_design::Group::Solar ? RefillSolarDayList() : RefillLunarDayList();
}

bool ConverterForm::Step(FormBox& box, int steps) {
    const int count = box.ItemCount();
    if (steps == 0 || count <= 0) return false;  // an empty list (a day list of no month) has nothing to step to
    const std::u16string shown = box.ShownText();
    int from = ItemStoodFor(box, shown);
    bool entersList = false;
    if (const auto number = from < 0 && IsNumberBox(box) ? lc::ReadTypedNumber(shown) : std::nullopt) {
        from = NearestNumberItem(box, *number, steps > 0);
        if (from < 0) return false;  // past the list's far end
        entersList = true;
        steps += steps > 0 ? -1 : 1;  // arriving at the nearest item is the first step
    } else if (from < 0) {
        from = box.CurrentIndex();
        if (from < 0 && steps < 0) return false;  // above no item there is none
    }
    const int target = std::clamp(from + steps, 0, count - 1);
    if (target == from && !entersList) return false;
    box.SelectItem(target);
    FitDaysToChosenMonth(box);
    return true;
}

void ConverterForm::SolarToLunar() {
    const std::u16string year = boxes_.Cbl_Year.ShownText(), month = boxes_.Cbl_Month.ShownText(),
                         day = boxes_.Cbl_day.ShownText();
    RefillSolarDayList(year, month, day);
    const auto date = lc::ReadSolarDate(year, month, day);
    const auto lunarDate = date ? lc::ToLunar(*date) : std::nullopt;
    if (!lunarDate) return;
    ShowLunarDate(*lunarDate);
    written_ = window_design::Group::Lunar;
}

void ConverterForm::LunarToSolar() {
    // The month the box names ("十二" is 二); a text that names none leaves the month chosen before.
    const auto shownMonth = ReadLunarMonth(boxes_.Combo2.ShownText());
    LeapChosen = boxes_.Combo2.ShownText().starts_with(lc::LeapMarker);
    if (shownMonth) SelectLunarMonth(shownMonth->month - 1);

    const int year = ReadCalendarNumber(boxes_.Combo1.ShownText(), false).value_or(0);
    const int month = boxes_.Combo2.CurrentIndex() + 1;
    const int day = boxes_.Combo3.CurrentIndex() + 1;
    const lc::ToSolarResult solarDate = lc::ToSolarByDesign({year, month, LeapChosen, day});

    // Converted or refused, the month box keeps the leap month the user entered: a refused 闰冬 left as 冬 would
    // make the next press convert another month without a word.
    const std::u16string monthAfter = boxes_.Combo2.ShownText();
    if (LeapChosen && !monthAfter.starts_with(lc::LeapMarker)) {
        Show(boxes_.Combo2, std::u16string(lc::LeapMarker) + monthAfter);
    }
    if (solarDate) {
        ShowSolarDate(*solarDate);
        written_ = window_design::Group::Solar;
    } else if (solarDate.error() == lc::ToSolarError::DayBeyondMonth && showMessage_) {
        showMessage_(lc::WrongLunarDateMessage);
    }
}

}  // namespace converter_form
