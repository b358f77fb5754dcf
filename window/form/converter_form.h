// The converter window's behaviour, written once for every toolkit: the handlers of its boxes and buttons.
// A face (the Qt window, the Windows dialog) makes the controls, hands the form one FormBox for each of the six
// boxes and forwards the window's events to the handlers below; the form decides everything else.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lunar_calendar.h"  // the design's texts and tables over the library
#include "lunar_calendar/conversion.h"
#include "window_design.h"

namespace converter_form {

// What the handlers need of one drop-down box. An editable box shows any text; a choice-only box shows one of
// its items, or a text outside its list (a lunar year such as 1899) without making it an item.
class FormBox {
public:
    virtual ~FormBox() = default;

    virtual std::u16string ShownText() const = 0;
    // An editable box shows the text as it is and changes nothing else; a choice-only box selects the item equal to
    // it, or, where none is, shows the text with no item selected. Runs no handler.
    virtual void ShowText(std::u16string_view text) = 0;

    virtual int ItemCount() const = 0;
    virtual std::u16string ItemText(int index) const = 0;
    virtual int FindItem(std::u16string_view text) const = 0;  // the item equal to the text, -1 for none
    virtual int CurrentIndex() const = 0;                      // -1 for none

    // The item becomes the current one and the box shows its text. Runs no handler: the form runs the box's
    // Click itself where the window's rules say so.
    virtual void SelectItem(int index) = 0;
    // The item becomes the current one and the box keeps the text it shows ("05" for item "5").
    virtual void MarkCurrentItem(int index) = 0;
    // The box holds exactly these items afterwards, none of them current; what it shows is left to the form.
    virtual void ReplaceItems(const std::vector<std::u16string>& items) = 0;
};

// The six boxes, in the order of window_design::Boxes, which says what each is.
struct FormBoxes {
    FormBox& Cbl_Year;   // solar year
    FormBox& Cbl_Month;  // solar month
    FormBox& Cbl_day;    // solar day
    FormBox& Combo1;     // lunar year
    FormBox& Combo2;     // lunar month
    FormBox& Combo3;     // lunar day name
};

class ConverterForm {
public:
    // showMessage shows the window's one message box, modally, and returns once it is closed.
    ConverterForm(const FormBoxes& boxes, lunar_calendar::MessageSink showMessage);

    // Every handler ends quietly where something inside it fails: no exception reaches the toolkit's event loop.
    void Load(std::chrono::year_month_day today) noexcept;
    void Cbl_Month_Click() noexcept;  // a solar month chosen from the list, or stepped to by key or wheel
    void Combo2_Click() noexcept;     // the same for the lunar month
    void Command1_Click() noexcept;   // lunar to solar
    void Command2_Click() noexcept;   // solar to lunar
    // The user chose an item in a box, from its list or by a step the toolkit made: a month's choice runs the box's
    // Click (Cbl_Month_Click, Combo2_Click). The box may not show the item yet: the form makes it show it first.
    void ItemChosen(FormBox& box) noexcept;
    // The user changed what an editable box shows: its list goes on from the item that text stands for.
    void TextEdited(FormBox& box) noexcept;
    // A step by key or wheel with the box's list closed: `steps` items down the list, or up where negative, from the
    // item the box stands for. From a number outside the list the first step goes to the nearest item that way
    // ("1899" one down is "1900") and none goes past its far end ("2101" down stays); from any other text the steps
    // go on from the item chosen before. A month stepped to is chosen, as from its list. Gives whether the box moved.
    bool StepItems(FormBox& box, int steps) noexcept;
    // The item of the box's list that what it shows stands for ("5" for "05"), -1 for a text that stands for none
    // ("31" in April, "2101"): the item its list marks when it opens.
    int ShownItem(const FormBox& box) const noexcept;

    // What hovering over a group shows, for what its boxes show at that moment, or the empty text for nothing:
    // the lunar year's stem, branch and animal, "丙午年（马年）", and on a festival a line break and the festival,
    // "丙午年（马年）\n中秋节"; the weekday of the solar date, "星期二", and on a solar term's day a line break and
    // the term, "星期二\n冬至".
    std::u16string LunarGroupTip() const noexcept;
    std::u16string SolarGroupTip() const noexcept;

    // The date the last press of a button wrote into the other group, as one phrase for a screen reader to speak,
    // read from what that group's boxes show: the lunar date as the library writes it, "2014年闰九月初一", or the
    // Gregorian one, "2014年10月24日"; the empty text where that press wrote nothing (no date, a refused day). Both
    // faces ask for it right after the press.
    std::u16string ConversionPhrase() const noexcept;

private:
    void LoadLists(std::chrono::year_month_day today);
    void RefillSolarDayList();
    void RefillSolarDayList(std::u16string_view yearText, std::u16string_view monthText, std::u16string_view shownDay);
    void RefillLunarDayList();
    void SelectSolarMonth(int index);
    void SelectLunarMonth(int index);
    void ShowLunarDate(const lunar_calendar::LunarDate& date);
    void ShowSolarDate(std::chrono::year_month_day date);
    void Show(FormBox& box, std::u16string_view text);
    void KeepCurrentItemInStep(FormBox& box);
    int ItemStoodFor(const FormBox& box, std::u16string_view text) const;
    bool IsNumberBox(const FormBox& box) const;
    const window_design::BoxDesign* DesignOf(const FormBox& box) const;  // none for a box not the form's
    void FitDaysToChosenMonth(const FormBox& box);
    bool Step(FormBox& box, int steps);
    void SolarToLunar();
    void LunarToSolar();

    FormBoxes boxes_;
    lunar_calendar::MessageSink showMessage_;
    // True while the lunar month being converted is a leap month.
    bool LeapChosen = false;
    // The group the last press wrote a date into, none where it wrote nothing.
    std::optional<window_design::Group> written_;
};

}  // namespace converter_form
