// The window's behaviour without any toolkit: the form over boxes kept in memory, driven as the faces drive it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "box_texts.h"
#include "converter_form.h"
#include "lunar_calendar.h"
#include "window_cases.h"

namespace {

using converter_form::ConverterForm;
using converter_form::FormBox;
using window_cases::Group;

// A drop-down box as the toolkits' boxes behave: an editable one shows any text, a choice-only one an item or a
// text outside its list.
class MemoryBox : public FormBox {
public:
    explicit MemoryBox(bool editable) : editable_(editable) {}

    std::u16string ShownText() const override { return shown_; }
    void ShowText(std::u16string_view text) override {
        if (!editable_) current_ = FindItem(text);
        Show(text);
    }
    int ItemCount() const override { return static_cast<int>(items_.size()); }
    std::u16string ItemText(int index) const override { return items_.at(static_cast<std::size_t>(index)); }
    int FindItem(std::u16string_view text) const override {
        const auto found = std::find(items_.begin(), items_.end(), text);
        return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
    }
    int CurrentIndex() const override { return current_; }
    void SelectItem(int index) override {
        current_ = index;
        Show(ItemText(index));
    }
    void MarkCurrentItem(int index) override { current_ = index; }
    void ReplaceItems(const std::vector<std::u16string>& items) override {
        items_ = items;
        current_ = -1;
        if (!editable_) Show(u"");
    }

    const std::vector<std::u16string>& Items() const { return items_; }
    // Every text the box came to show, in turn: each is drawn in a window.
    std::vector<std::u16string> shownInTurn;

private:
    void Show(std::u16string_view text) {
        if (text != shown_) shownInTurn.emplace_back(text);
        shown_ = text;
    }

    bool editable_;
    std::vector<std::u16string> items_;
    int current_ = -1;
    std::u16string shown_;
};

// The window without a toolkit, driven as a user drives a face: typing runs TextEdited, a choice from a list runs
// ItemChosen as Windows tells of it, before the box shows the chosen item.
class MemoryWindow {
public:
    MemoryBox solarYear{true}, solarMonth{true}, solarDay{true}, lunarYear{false}, lunarMonth{true}, lunarDay{false};
    std::vector<std::u16string> messages;
    std::unique_ptr<ConverterForm> form;

    void Open(std::chrono::year_month_day today) {
        lunar_calendar::FillCalendarTables();
        form = std::make_unique<ConverterForm>(
            converter_form::FormBoxes{solarYear, solarMonth, solarDay, lunarYear, lunarMonth, lunarDay},
            [this](std::u16string_view message) { messages.emplace_back(message); });
        form->Load(today);
    }
    void Type(MemoryBox& box, std::u16string_view text) {
        box.ShowText(text);
        form->TextEdited(box);
    }
    // The box's shown text lags its chosen item while the form handles the choice; the toolkit writes the item's
    // text once the handler returns.
    void Choose(MemoryBox& box, std::u16string_view item) {
        const int index = box.FindItem(item);
        ASSERT_GE(index, 0);
        box.MarkCurrentItem(index);
        form->ItemChosen(box);
        box.SelectItem(index);
    }
    void ChooseOrType(MemoryBox& box, std::u16string_view text) {
        box.FindItem(text) >= 0 ? Choose(box, text) : Type(box, text);
    }

    // What the shared cases ask of a window.
    void FillSolar(const Group& g) {
        Type(solarYear, g.year);
        ChooseOrType(solarMonth, g.month);
        Type(solarDay, g.day);
    }
    void FillLunar(const Group& g) {
        Choose(lunarYear, g.year);
        ChooseOrType(lunarMonth, g.month);
        Choose(lunarDay, g.day);
    }
    void ChooseSolarMonth(std::u16string_view month) { Choose(solarMonth, month); }
    void PressSolarToLunar() { form->Command2_Click(); }
    void PressLunarToSolar() { form->Command1_Click(); }
    Group Solar() const { return {solarYear.ShownText(), solarMonth.ShownText(), solarDay.ShownText()}; }
    Group Lunar() const { return {lunarYear.ShownText(), lunarMonth.ShownText(), lunarDay.ShownText()}; }
    // The boxes in the order of window_cases::Box.
    template <typename Window>
    static auto& BoxOf(Window& window, window_cases::Box box) {
        const std::array boxes{&window.solarYear, &window.solarMonth, &window.solarDay,
                               &window.lunarYear, &window.lunarMonth, &window.lunarDay};
        return *boxes.at(static_cast<std::size_t>(box));
    }
    std::vector<std::u16string> Items(window_cases::Box box) const { return BoxOf(*this, box).Items(); }
    // A step by key or wheel is the form's own: the faces hand it the box and the direction.
    void StepBox(window_cases::Box box, window_cases::Step step) {
        using window_cases::Step;
        form->StepItems(BoxOf(*this, box), step == Step::KeyDown || step == Step::WheelDown ? 1 : -1);
    }
    // No list opens in memory: the item it would open on is the one the form says the box stands for, which is
    // then also the box's current item; none for a text that stands for none.
    std::u16string ListOpensOn(window_cases::Box box) const {
        const MemoryBox& shown = BoxOf(*this, box);
        const int item = form->ShownItem(shown);
        if (item < 0) return {};
        if (item != shown.CurrentIndex()) return u"(an item other than the current one) " + shown.ItemText(item);
        return shown.ItemText(item);
    }
    std::vector<std::u16string> Messages() const { return messages; }
    std::u16string SolarTip() const { return form->SolarGroupTip(); }
    std::u16string LunarTip() const { return form->LunarGroupTip(); }
};

class SharedWindowCase : public testing::TestWithParam<window_cases::WindowCase> {};

TEST_P(SharedWindowCase, BehavesAsTheCaseSays) {
    MemoryWindow window;
    EXPECT_EQ(window_cases::Check(window, GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(Form, SharedWindowCase, testing::ValuesIn(window_cases::Cases()), window_cases::TestName());

// The list goes on from the item a text stands for, whoever wrote the text; a text that is no item leaves it.
TEST(ConverterForm, KeepsTheCurrentItemWithTheShownText) {
    MemoryWindow window;
    window.Open(std::chrono::year{2026} / 12 / 22);
    EXPECT_EQ(window.solarYear.CurrentIndex(), 126);
    EXPECT_EQ(window.solarDay.CurrentIndex(), 21);
    EXPECT_EQ(window.lunarMonth.CurrentIndex(), 10);

    struct Typing {
        MemoryBox* box;
        std::u16string_view text;
        int currentAfter;
    };
    const Typing typings[] = {
        {&window.solarDay, u"05", 4},
        {&window.solarDay, u"x", 4},
        {&window.solarYear, u"1899", 126},
        {&window.solarYear, u"2014", 114},
        {&window.lunarMonth, u"闰九", 8},
        {&window.lunarMonth, u"十二", 1},    // the last character names the month, as the conversion reads it
        {&window.lunarMonth, u"十二月", 1},  // and 月 names none
        {&window.solarMonth, u"+3", 11},
        {&window.solarMonth, u"003", 2},
        // Ten digits are no number of the list, not the month they give cut to 32 bits (4294967297 is 2^32 + 1).
        {&window.solarMonth, u"4294967297", 2},
        {&window.solarDay, u"4294967301", 4},
    };
    for (const auto& t : typings) {
        window.Type(*t.box, t.text);
        EXPECT_EQ(t.box->CurrentIndex(), t.currentAfter);
        EXPECT_EQ(t.box->ShownText(), t.text);  // the text stays as typed
    }

    // A conversion writes its texts, and the lists follow.
    window.FillLunar({u"2014", u"闰九", u"初一"});
    window.PressLunarToSolar();
    EXPECT_EQ(window.Solar(), (Group{u"2014", u"10", u"24"}));
    EXPECT_EQ(window.solarYear.CurrentIndex(), 114);
    EXPECT_EQ(window.solarDay.CurrentIndex(), 23);
    EXPECT_EQ(window.lunarMonth.CurrentIndex(), 8);
}

// A refused leap month stays what the user entered: pressing again refuses again rather than converting the
// regular month of the same name (2033 冬月三十 is 2033-12-21).
TEST(ConverterForm, ARefusedLeapMonthIsRefusedAgain) {
    MemoryWindow window;
    window.Open(std::chrono::year{2020} / 5 / 5);
    window.FillLunar({u"2033", u"闰冬", u"三十"});
    for (const std::size_t presses : {1U, 2U}) {
        window.PressLunarToSolar();
        EXPECT_EQ(window.messages.size(), presses);
        EXPECT_EQ(window.Lunar(), (Group{u"2033", u"闰冬", u"三十"}));
        EXPECT_EQ(window.Solar(), (Group{u"2020", u"5", u"5"}));
    }
    window.Choose(window.lunarDay, u"廿九");  // the leap month's last day converts, and the marker stays
    window.PressLunarToSolar();
    EXPECT_EQ(window.messages.size(), 2U);
    EXPECT_EQ(window.Lunar(), (Group{u"2033", u"闰冬", u"廿九"}));
}

// A lunar month's choice and a lunar-to-solar press keep the day chosen, and the day box shows nothing else on the
// way: a day shown for a moment is drawn for a moment.
TEST(ConverterForm, TheLunarDayStaysShownWhileItsListIsRefilled) {
    MemoryWindow window;
    window.Open(std::chrono::year{2026} / 12 / 22);
    window.FillLunar({u"2014", u"闰九", u"十五"});
    window.lunarDay.shownInTurn.clear();
    window.Choose(window.lunarMonth, u"三");
    window.PressLunarToSolar();
    window.Choose(window.lunarMonth, u"腊");
    EXPECT_EQ(window.lunarDay.ShownText(), u"十五");
    EXPECT_EQ(window.lunarDay.CurrentIndex(), 14);
    EXPECT_EQ(window.lunarDay.shownInTurn, std::vector<std::u16string>{});
}

}  // namespace

namespace {

// The tips read what the boxes show when they open: after opening, after conversions, after typing.
TEST(ConverterForm, GroupTipsFollowWhatTheBoxesShow) {
    struct Tips {
        std::u16string lunar, solar;
        bool operator==(const Tips&) const = default;
    };
    const auto tips = [](const MemoryWindow& w) { return Tips{w.form->LunarGroupTip(), w.form->SolarGroupTip()}; };
    {
        MemoryWindow window;
        window.Open(std::chrono::year{2026} / 12 / 22);
        EXPECT_EQ(tips(window), (Tips{u"丙午年（马年）", u"星期二\n冬至"}));
        window.FillSolar({u"1900", u"1", u"30"});
        window.PressSolarToLunar();  // lunar 1899, a year shown outside the list
        EXPECT_EQ(tips(window), (Tips{u"己亥年（猪年）\n除夕", u"星期二"}));
        window.FillLunar({u"2025", u"闰六", u"初一"});
        window.PressLunarToSolar();
        EXPECT_EQ(window.Solar(), (Group{u"2025", u"7", u"25"}));
        EXPECT_EQ(tips(window), (Tips{u"乙巳年（蛇年）", u"星期五"}));
        window.Type(window.solarDay, u"30");
        window.Type(window.solarMonth, u"2");
        EXPECT_EQ(tips(window).solar, u"");  // 2025/2/30 is no date
        window.Type(window.solarYear, u"2014");
        window.Type(window.solarMonth, u"10");
        window.Type(window.solarDay, u"05");
        EXPECT_EQ(tips(window).solar, u"星期日");
        window.Type(window.solarDay, u"x");
        EXPECT_EQ(tips(window).solar, u"");
        window.Type(window.solarDay, u"261");  // not 261 - 256 = day 5
        EXPECT_EQ(tips(window).solar, u"");
        window.Type(window.solarDay, u"5");
        window.Type(window.solarMonth, u"266");  // not month 10
        EXPECT_EQ(tips(window).solar, u"");
        window.Type(window.solarDay, u"");
        EXPECT_EQ(tips(window).solar, u"");
    }
    {
        MemoryWindow window;  // before the lunar New Year the lunar year is the one before
        window.Open(std::chrono::year{2015} / 2 / 18);
        EXPECT_EQ(tips(window), (Tips{u"甲午年（马年）\n除夕", u"星期三"}));
    }
    {
        MemoryWindow window;  // a year outside the table has no stem and branch here
        window.Open(std::chrono::year{2150} / 6 / 1);
        EXPECT_EQ(tips(window).lunar, u"");
    }
}

}  // namespace

namespace {

// The weekday tip for a solar group as typed: only a real date of the Gregorian calendar has one, and a text that
// is no item leaves the box's list where it was. The dates have no solar term, so the tip is the weekday alone.
TEST(ConverterForm, SolarTipNamesTheWeekdayOfTypedDatesOnly) {
    struct Row {
        std::u16string_view year, month, day, tip;
    };
    // clang-format off
    const Row rows[] = {
        {u"2014", u"10", u"05", u"星期日"},
        {u"2014", u"4", u"30", u"星期三"},
        {u"2012", u"2", u"29", u"星期三"},
        {u"2013", u"2", u"29", u""},          // no 29 February in a common year
        {u"2014", u"13", u"5", u""},          // no thirteenth month
        {u"2014", u"0", u"5", u""},           // nor a month 0
        {u"2014", u"+3", u"5", u""},          // a sign is no digit
        {u"2014", u"266", u"5", u""},         // not month 10, which 266 is in a byte
        {u"2014", u"4294967297", u"5", u""},  // not January, which it is in 32 bits
        {u"2014", u"4", u"4294967301", u""},  // nor day 5
        {u"4294969310", u"4", u"5", u""},     // nor the year 2014
        {u"12345", u"4", u"5", u""},          // five digits are past any year the calendar names
        {u"2014", u"４", u"5", u""},          // full-width digits are no digits
        {u"2014", u"4", u"", u""},            // no day
    };
    // clang-format on
    for (const Row& row : rows) {
        MemoryWindow window;
        window.Open(std::chrono::year{2014} / 10 / 24);
        window.Type(window.solarYear, row.year);
        window.Type(window.solarMonth, row.month);
        window.Type(window.solarDay, row.day);
        const std::string shown = window_cases::Describe(window.Solar());
        EXPECT_EQ(window.form->SolarGroupTip(), row.tip) << shown;
        // Each box's list stands on the item its text names, or where opening left it.
        const auto expectedIndex = [](std::u16string_view text, int items, int before) {
            int value = 0;
            for (const char16_t c : text) {
                if (c < u'0' || c > u'9' || value > 1000) return before;
                value = value * 10 + (c - u'0');
            }
            return !text.empty() && value >= 1 && value <= items ? value - 1 : before;
        };
        EXPECT_EQ(window.solarMonth.CurrentIndex(), expectedIndex(row.month, 12, 9)) << shown;
        EXPECT_EQ(window.solarDay.CurrentIndex(), expectedIndex(row.day, 31, 23)) << shown;
    }
}

}  // namespace

namespace {

// A conversion writes each box's text and puts the box's list on the item that text stands for, so that the arrow
// keys and the list go on from the date shown; a year outside the list (2101, 1899) leaves the list where it was or,
// in the choice-only lunar year box, on no item.
TEST(ConverterForm, AConversionPutsEachListOnTheItemItShows) {
    struct Row {
        const char* what;
        bool toLunar;
        Group typed;
        Group shownAfter;
        int yearItem, monthItem, dayItem;  // of the group written
    };
    const Row rows[] = {
        {"to a leap month", true, {u"2014", u"10", u"24"}, {u"2014", u"闰九", u"初一"}, 114, 8, 0},
        {"to lunar 1899", true, {u"1900", u"1", u"30"}, {u"1899", u"腊", u"三十"}, -1, 11, 29},
        {"to a day below ten", false, {u"2014", u"九", u"十二"}, {u"2014", u"10", u"05"}, 114, 9, 4},
        {"past 2100", false, {u"2100", u"腊", u"廿九"}, {u"2101", u"1", u"28"}, 120, 0, 27},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MemoryWindow window;
        window.Open(std::chrono::year{2020} / 5 / 5);  // the year list on 2020, item 120
        MemoryBox* const written[] = {row.toLunar ? &window.lunarYear : &window.solarYear,
                                      row.toLunar ? &window.lunarMonth : &window.solarMonth,
                                      row.toLunar ? &window.lunarDay : &window.solarDay};
        if (row.toLunar) {
            window.FillSolar(row.typed);
            window.PressSolarToLunar();
            EXPECT_EQ(window.Lunar(), row.shownAfter);
        } else {
            window.FillLunar(row.typed);
            window.PressLunarToSolar();
            EXPECT_EQ(window.Solar(), row.shownAfter);
        }
        EXPECT_EQ(written[0]->CurrentIndex(), row.yearItem);
        EXPECT_EQ(written[1]->CurrentIndex(), row.monthItem);
        EXPECT_EQ(written[2]->CurrentIndex(), row.dayItem);
    }
}

// A screen reader hears what a press wrote into the other group as one phrase of the date that group then shows, and
// nothing after a press that wrote nothing, whatever the press before it wrote; opening the window is no press.
TEST(ConverterForm, APressGivesThePhraseOfTheDateItWrote) {
    struct Row {
        const char* what;
        bool toLunar;
        Group typed;
        std::u16string_view phrase;
    };
    const Row rows[] = {
        {"to a leap month", true, {u"2014", u"10", u"24"}, u"2014年闰九月初一"},
        {"no such day", true, {u"2014", u"2", u"30"}, u""},
        {"to lunar 1899's last month", true, {u"1900", u"1", u"30"}, u"1899年腊月三十"},
        {"to a day below ten", false, {u"2014", u"九", u"十二"}, u"2014年10月5日"},
        {"a refused day", false, {u"2033", u"闰冬", u"三十"}, u""},
        {"past 2100", false, {u"2100", u"腊", u"廿九"}, u"2101年1月28日"},
        {"no year", true, {u"x", u"10", u"24"}, u""},
        {"to the first month", true, {u"2026", u"2", u"17"}, u"2026年正月初一"},
    };
    MemoryWindow window;
    window.Open(std::chrono::year{2020} / 5 / 5);
    EXPECT_EQ(window.form->ConversionPhrase(), u"");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.toLunar) {
            window.FillSolar(row.typed);
            window.PressSolarToLunar();
        } else {
            window.FillLunar(row.typed);
            window.PressLunarToSolar();
        }
        EXPECT_EQ(window.form->ConversionPhrase(), row.phrase);
    }
    EXPECT_EQ(window.messages.size(), 1U);  // the refused day's
}

// What a box's text stands for, by the kind of box: the item its list goes on from and its group's tip reads.
TEST(BoxTexts, EachKindReadsItsText) {
    using window_design::BoxKind;
    struct Row {
        BoxKind kind;
        std::u16string_view text, item;
    };
    // clang-format off
    const Row rows[] = {
        {BoxKind::Number, u"2014", u"2014"},
        {BoxKind::Number, u"05", u"5"},
        {BoxKind::Number, u"0000000005", u"5"},
        {BoxKind::Number, u"+5", u""},  // a sign is no digit of a date
        {BoxKind::Number, u"-4", u""},
        {BoxKind::Number, u"99999999999999999999", u"1000000000000"},  // past every list, not another number
        {BoxKind::Number, u"２０１４", u""},
        {BoxKind::Number, u"", u""},
        {BoxKind::LunarMonth, u"九", u"九"},
        {BoxKind::LunarMonth, u"闰九", u"九"},
        {BoxKind::LunarMonth, u"十二", u"二"},  // the last character names the month
        {BoxKind::LunarMonth, u"闰十二", u"二"},
        {BoxKind::LunarMonth, u"十二月", u""},
        {BoxKind::LunarMonth, u"闰", u""},
        {BoxKind::LunarMonth, u"", u""},
        {BoxKind::LunarDayName, u"初一", u"初一"},
        {BoxKind::LunarDayName, u"", u""},
    };
    // clang-format on
    for (const Row& row : rows) {
        EXPECT_EQ(converter_form::ItemTextStoodFor(row.kind, row.text), row.item) << lunar_calendar::ToUtf8(row.text);
    }

    // The leap marker before the month's name makes it the leap month.
    const auto leap = converter_form::ReadLunarMonth(u"闰十二");
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap->month, 2);
    EXPECT_TRUE(leap->leap);
    const auto common = converter_form::ReadLunarMonth(u"冬");
    ASSERT_TRUE(common);
    EXPECT_EQ(common->month, 11);
    EXPECT_FALSE(common->leap);
}

}  // namespace
