// What a screen reader hears of the Windows window's boxes: their names, values and descriptions, which are the
// design table's names and the groups' tips; and what it is told as the window changes: the date a conversion wrote,
// and the new value of a stepped box.
#include "design_controls.h"
#include "window_harness.h"

namespace {

using namespace windows_window_harness;

// The events of one kind that Windows hands a screen reader listening from outside the program (a WinEvent hook out
// of context), each with the name and value of the object it names, asked for as the event arrives.
class EventListener {
public:
    struct Told {
        HWND window = nullptr;
        LONG object = 0, child = 0;
        std::wstring name{}, value{};
    };

    explicit EventListener(DWORD event) {
        told_.clear();
        hook_ = SetWinEventHook(event, event, nullptr, Note, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        EXPECT_TRUE(hook_);
    }
    ~EventListener() { UnhookWinEvent(hook_); }
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    const std::vector<Told>& Heard() const { return told_; }
    // The events told of this window so far.
    std::vector<Told> HeardOf(HWND window) const {
        std::vector<Told> of;
        for (const Told& told : told_) {
            if (told.window == window) of.push_back(told);
        }
        return of;
    }

private:
    static void CALLBACK Note(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
        Told told{window, object, child};
        IAccessible* accessible = nullptr;
        VARIANT named{};
        if (AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible,
                                      &named) == S_OK &&
            accessible) {
            const auto text = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*ask)(VARIANT, BSTR*)) {
                BSTR answer = nullptr;
                std::wstring result;
                if ((accessible->*ask)(named, &answer) == S_OK && answer) result = answer;
                SysFreeString(answer);
                return result;
            };
            told.name = text(&IAccessible::get_accName);
            told.value = text(&IAccessible::get_accValue);
            accessible->Release();
        }
        told_.push_back(told);
    }

    static inline std::vector<Told> told_;
    HWINEVENTHOOK hook_ = nullptr;
};

// A conversion's result is announced as one phrase of the date the other group shows, through a live region which
// sighted users never see, while the focus stays on the button pressed; a press that writes nothing says nothing.
TEST(WindowsWindow, AConversionIsAnnouncedWithoutMovingTheFocus) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Window window;
    window.Open(std::chrono::year{2020} / 5 / 5);
    const EventListener listener(EVENT_OBJECT_LIVEREGIONCHANGED);
    struct Row {
        const char* what;
        int button;
        UINT key;  // that presses the focused button
        Group typed;
        std::wstring_view phrase;  // heard; none where the press writes nothing
        Group shownAfter;          // by the group written
    };
    const Row rows[] = {
        {"solar to lunar",
         IDC_Command2,
         VK_SPACE,
         {u"2014", u"10", u"24"},
         L"2014年闰九月初一",
         {u"2014", u"闰九", u"初一"}},
        {"lunar to solar",
         IDC_Command1,
         VK_RETURN,
         {u"2014", u"闰九", u"初一"},
         L"2014年10月24日",
         {u"2014", u"10", u"24"}},
        {"no such day", IDC_Command2, VK_SPACE, {u"2014", u"2", u"30"}, L"", {}},
        {"a refused day", IDC_Command1, VK_SPACE, {u"2033", u"闰冬", u"三十"}, L"", {}},
        {"to the first month",
         IDC_Command2,
         VK_RETURN,
         {u"2026", u"2", u"17"},
         L"2026年正月初一",
         {u"2026", u"正", u"初一"}},
        {"to a day below ten",
         IDC_Command1,
         VK_SPACE,
         {u"2014", u"九", u"十二"},
         L"2014年10月5日",
         {u"2014", u"10", u"05"}},
    };
    std::size_t announced = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.button == IDC_Command2 ? window.FillSolar(row.typed) : window.FillLunar(row.typed);
        SetFocus(window.Control(row.button));
        window.Key(row.key);
        if (row.phrase.empty()) continue;
        // Events come in the order they are raised: a press before that said something would be heard first.
        ASSERT_TRUE(PumpUntil(window.dialog, [&] { return listener.Heard().size() > announced; }));
        ASSERT_EQ(listener.Heard().size(), announced + 1);
        const EventListener::Told& told = listener.Heard()[announced++];
        EXPECT_EQ(told.name, row.phrase);
        EXPECT_EQ(GetFocus(), window.Control(row.button));
        EXPECT_EQ(row.button == IDC_Command2 ? window.Lunar() : window.Solar(), row.shownAfter);
        // No one sees the region.
        RECT place{};
        GetWindowRect(told.window, &place);
        EXPECT_TRUE(IsRectEmpty(&place));
        EXPECT_EQ(GetParent(told.window), window.dialog);
    }
    EXPECT_EQ(window.Messages().size(), 1U);  // the refused day's
}

// A step of a focused box by key or wheel tells screen readers that the box's value changed, and the box's value is
// then what it shows, for the choice-only boxes too.
TEST(WindowsWindow, AStepOfAFocusedBoxIsHeard) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);  // lunar 2014 闰九 初一
    using window_cases::Box;
    using window_cases::Step;
    struct Row {
        Box box;
        Step step;
        std::wstring_view valueAfter;
    };
    const Row rows[] = {
        {Box::LunarYear, Step::KeyDown, L"2015"}, {Box::LunarDay, Step::WheelDown, L"初二"},
        {Box::LunarDay, Step::KeyUp, L"初一"},    {Box::LunarMonth, Step::KeyDown, L"十"},
        {Box::SolarYear, Step::WheelUp, L"2013"}, {Box::SolarDay, Step::KeyDown, L"25"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(window_cases::BoxName(row.box));
        const HWND box = window.Control(Window::IdOf(row.box));
        const EventListener listener(EVENT_OBJECT_VALUECHANGE);
        window.StepBox(row.box, row.step);
        ASSERT_EQ(Wide(window.Shown(Window::IdOf(row.box))), row.valueAfter);
        ASSERT_TRUE(PumpUntil(window.dialog, [&] { return !listener.HeardOf(box).empty(); }));
        const EventListener::Told told = listener.HeardOf(box).back();
        EXPECT_EQ(told.object, OBJID_CLIENT);
        EXPECT_EQ(told.child, CHILDID_SELF);
        EXPECT_EQ(told.value, row.valueAfter);
    }
}

TEST(WindowsWindow, ScreenReadersHearWhatEachBoxHolds) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Window window;
    window.Open(std::chrono::year{2026} / 12 / 22);
    const std::pair<int, const wchar_t*> boxes[] = {{IDC_Cbl_Year, L"阳历年"}, {IDC_Cbl_Month, L"阳历月"},
                                                    {IDC_Cbl_day, L"阳历日"},  {IDC_Combo1, L"阴历年"},
                                                    {IDC_Combo2, L"阴历月"},   {IDC_Combo3, L"阴历日"}};
    for (const auto& [id, name] : boxes) {
        SCOPED_TRACE(id);
        const Heard heard = HeardFrom(window.Control(id));
        EXPECT_EQ(heard.name, name);
        EXPECT_EQ(heard.value, Wide(window.Shown(id)));
        EXPECT_EQ(heard.role, ROLE_SYSTEM_COMBOBOX);
    }
    // The text field inside an editable box is heard by the box's name, as the focus goes to it.
    EXPECT_EQ(HeardFrom(Window::EditOf(window.Control(IDC_Cbl_day))).name, L"阳历日");
    window.Type(IDC_Cbl_day, u"05");
    EXPECT_EQ(HeardFrom(window.Control(IDC_Cbl_day)).value, L"05");
    EXPECT_EQ(HeardFrom(window.Control(IDC_Combo1)).description, L"丙午年（马年）");
    EXPECT_EQ(HeardFrom(window.Control(IDC_Cbl_Year)).description, L"星期六");  // 2026-12-05
}

// Each box of the dialog is the design table's box of its name: editable ones have a text field, choice-only ones
// none, and screen readers hear the table's name.
TEST(WindowsWindow, BoxesAreWhatTheDesignTableSays) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Window window;
    window.Open(std::chrono::year{2026} / 12 / 22);
    ASSERT_EQ(std::size(converter_dialog::BoxControls), std::size(window_design::Boxes));
    for (const auto& [id, name] : converter_dialog::BoxControls) {
        SCOPED_TRACE(id);
        const window_design::BoxDesign* design = window_design::BoxNamed(name);
        ASSERT_NE(design, nullptr);
        const HWND box = window.Control(id);
        const HWND edit = Window::EditOf(box);
        EXPECT_EQ(edit && edit != box, design->editable);
        EXPECT_EQ(HeardFrom(box).name, Wide(design->accessibleName));
    }
}

// Every box, and the text field inside an editable one, shows its group's tip, and a screen reader hears the box by
// its name, its value and the same tip. 12 May 2020 has no solar term and no lunar festival: the tips are one line.
TEST(WindowsWindow, EveryBoxShowsItsGroupsTipAndIsHeardWhole) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Window window;
    window.Open(std::chrono::year{2020} / 5 / 12);
    const auto firstLine = [](const std::wstring& text) { return text.substr(0, text.find_first_of(L"\r\n")); };
    const std::wstring solarTip = Wide(converter_dialog::TipText(window.dialog, IDC_Frame1));
    const std::wstring lunarTip = Wide(converter_dialog::TipText(window.dialog, IDC_Frame2));
    EXPECT_EQ(firstLine(solarTip), L"星期二");
    EXPECT_EQ(firstLine(lunarTip), L"庚子年（鼠年）");
    struct Row {
        int id;
        const wchar_t* name;
        const std::wstring& tip;
    };
    const Row rows[] = {{IDC_Cbl_Year, L"阳历年", solarTip}, {IDC_Cbl_Month, L"阳历月", solarTip},
                        {IDC_Cbl_day, L"阳历日", solarTip},  {IDC_Combo1, L"阴历年", lunarTip},
                        {IDC_Combo2, L"阴历月", lunarTip},   {IDC_Combo3, L"阴历日", lunarTip}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const HWND box = window.Control(row.id);
        EXPECT_EQ(TipOpenedOver(window.dialog, box), row.tip);
        const Heard heard = HeardFrom(box);
        EXPECT_EQ(heard.name, row.name);
        EXPECT_EQ(heard.value, Wide(window.Shown(row.id)));
        EXPECT_FALSE(heard.value.empty());
        EXPECT_EQ(heard.description, row.tip);
        const HWND field = Window::EditOf(box);
        if (field && field != box) {
            EXPECT_EQ(TipOpenedOver(window.dialog, field), row.tip);
            EXPECT_EQ(HeardFrom(field).name, row.name);
        }
    }
}

}  // namespace
