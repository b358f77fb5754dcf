// The Windows window driven by the keyboard and the wheel: the focus and Tab, Enter and Space on the buttons, the
// arrow keys and the wheel stepping through a box's list, and the parts of a notch.
#include "window_harness.h"

namespace {

using namespace windows_window_harness;

TEST(WindowsWindow, FocusStartsOnLunarToSolarAndTabFollowsTheDesign) {
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    EXPECT_EQ(GetFocus(), window.Control(IDC_Command1));
    const int order[] = {IDC_Command2, IDC_Cbl_day, IDC_Cbl_Month, IDC_Cbl_Year,
                         IDC_Combo3,   IDC_Combo2,  IDC_Combo1,    IDC_Command1};
    for (const int id : order) {
        window.Key(VK_TAB);
        const HWND focused = GetFocus();
        // An editable box passes its focus to its text field.
        EXPECT_TRUE(focused == window.Control(id) || GetParent(focused) == window.Control(id)) << id;
    }
}

TEST(WindowsWindow, EnterAndSpacePressTheFocusedButton) {
    for (const UINT key : {VK_RETURN, VK_SPACE}) {
        SCOPED_TRACE(key);
        Window window;
        window.Open(std::chrono::year{2020} / 5 / 5);
        window.FillSolar({u"2014", u"10", u"24"});
        SetFocus(window.Control(IDC_Command2));
        window.Key(key);
        EXPECT_EQ(window.Lunar(), (Group{u"2014", u"闰九", u"初一"}));
        window.FillLunar({u"2025", u"闰六", u"初一"});
        SetFocus(window.Control(IDC_Command1));
        window.Key(key);
        EXPECT_EQ(window.Solar(), (Group{u"2025", u"7", u"25"}));
    }
}

// Enter on a button before Windows has told of its focus (the dialog's default is still IDOK, which the dialog keys
// send for it) presses that button alone: 阴历转阳历 on a refused date shows the message and leaves the lunar group.
TEST(WindowsWindow, EnterOnAButtonBeforeItsFocusIsToldPressesItAlone) {
    for (const int button : {IDC_Command1, IDC_Command2}) {
        SCOPED_TRACE(button);
        Window window;
        window.Open(std::chrono::year{2020} / 5 / 5);
        window.FillSolar({u"2014", u"10", u"24"});
        window.FillLunar({u"2014", u"正", u"三十"});  // a first month of 29 days
        SetFocus(window.Control(button));
        SendMessageW(window.dialog, DM_SETDEFID, IDOK, 0);  // as before the button's BN_SETFOCUS is handled
        window.Key(VK_RETURN);
        // 阴历转阳历 refuses the date and leaves both groups; 阳历转阴历 converts 24 October 2014.
        const bool lunarToSolar = button == IDC_Command1;
        const Group lunarAfter = lunarToSolar ? Group{u"2014", u"正", u"三十"} : Group{u"2014", u"闰九", u"初一"};
        const std::vector<std::u16string> messages =
            lunarToSolar ? std::vector<std::u16string>{u"输入的农历日期不正确"} : std::vector<std::u16string>{};
        EXPECT_EQ(window.Solar(), (Group{u"2014", u"10", u"24"}));
        EXPECT_EQ(window.Lunar(), lunarAfter);
        EXPECT_EQ(window.Messages(), messages);
    }
}

// The arrow keys step from the item the box shows, however the text got there; a month step is a choice.
TEST(WindowsWindow, ArrowKeysStepFromTheShownItem) {
    Window window;
    window.Open(std::chrono::year{2026} / 12 / 22);
    SetFocus(Window::EditOf(window.Control(IDC_Cbl_Year)));
    window.Key(VK_DOWN);
    EXPECT_EQ(window.Shown(IDC_Cbl_Year), u"2027");
    window.Type(IDC_Cbl_day, u"05");
    EXPECT_EQ(window.Current(IDC_Cbl_day), 4);
    window.Key(VK_DOWN);
    EXPECT_EQ(window.Shown(IDC_Cbl_day), u"6");
    window.Type(IDC_Combo2, u"闰九");
    EXPECT_EQ(window.Current(IDC_Combo2), 8);
    window.Key(VK_UP);
    EXPECT_EQ(window.Shown(IDC_Combo2), u"八");

    window.Type(IDC_Cbl_Month, u"1");
    window.Key(VK_DOWN);  // to February: the day list follows at once
    EXPECT_EQ(window.Shown(IDC_Cbl_Month), u"2");
    EXPECT_EQ(window.Items(IDC_Cbl_day).size(), 28U);
}

// One notch of the wheel towards the user over a box (or its text field) steps down its list; a month step is a
// choice of that month.
TEST(WindowsWindow, TheWheelStepsFromTheShownItem) {
    Window window;
    window.Open(std::chrono::year{2026} / 1 / 22);
    const auto wheel = [&](HWND over, int notches) { window.TurnWheel(over, -notches * WHEEL_DELTA); };
    wheel(window.Control(IDC_Cbl_day), 1);
    EXPECT_EQ(window.Shown(IDC_Cbl_day), u"23");
    // A fine wheel or a touchpad turns a notch in parts: the box steps once they make a whole notch.
    for (const char16_t* shown : {u"23", u"23", u"24"}) {
        window.TurnWheel(window.Control(IDC_Cbl_day), -WHEEL_DELTA / 3);
        EXPECT_EQ(window.Shown(IDC_Cbl_day), shown);
    }
    wheel(Window::EditOf(window.Control(IDC_Cbl_Year)), -2);
    EXPECT_EQ(window.Shown(IDC_Cbl_Year), u"2024");
    wheel(Window::EditOf(window.Control(IDC_Cbl_Month)), 1);  // to February of 2024: the day list follows at once
    EXPECT_EQ(window.Shown(IDC_Cbl_Month), u"2");
    EXPECT_EQ(window.Items(IDC_Cbl_day).size(), 29U);
    window.Type(IDC_Combo2, u"闰九");
    wheel(Window::EditOf(window.Control(IDC_Combo2)), 1);
    EXPECT_EQ(window.Shown(IDC_Combo2), u"十");
    wheel(window.Control(IDC_Combo3), -50);  // past the first item: the first
    EXPECT_EQ(window.Shown(IDC_Combo3), u"初一");
}

// The parts of a notch add up over one box only: half a notch over the year and half over the day step neither, and
// the half over the day is gone once the pointer is back over the year. The text field is part of its box.
TEST(WindowsWindow, PartsOfANotchAddUpOverOneBoxOnly) {
    Window window;
    window.Open(std::chrono::year{2026} / 1 / 22);
    const auto halfNotch = [&](HWND over) { window.TurnWheel(over, -WHEEL_DELTA / 2); };
    halfNotch(window.Control(IDC_Cbl_Year));
    halfNotch(window.Control(IDC_Cbl_day));
    EXPECT_EQ(window.Solar(), (Group{u"2026", u"1", u"22"}));
    halfNotch(window.Control(IDC_Cbl_Year));
    EXPECT_EQ(window.Solar(), (Group{u"2026", u"1", u"22"}));
    halfNotch(Window::EditOf(window.Control(IDC_Cbl_Year)));
    EXPECT_EQ(window.Solar(), (Group{u"2027", u"1", u"22"}));
}

// A part of a notch, a touchpad's small move, over a box that stands on no item chooses nothing: the lunar year
// 1899, outside its list, and a typed day that a month's choice left on no item of the new day list.
TEST(WindowsWindow, APartOfANotchOverABoxOnNoItemChoosesNothing) {
    Window window;
    window.Open(std::chrono::year{1900} / 1 / 15);
    window.Type(IDC_Cbl_day, u"x");
    window.Choose(IDC_Cbl_Month, u"2");
    const std::pair<int, std::u16string_view> boxes[] = {{IDC_Combo1, u"1899"}, {IDC_Cbl_day, u"x"}};
    for (const auto& [id, shown] : boxes) {
        SCOPED_TRACE(id);
        ASSERT_EQ(window.Shown(id), shown);
        ASSERT_EQ(window.Current(id), -1);
        window.TurnWheel(window.Control(id), -WHEEL_DELTA / 3);
        EXPECT_EQ(window.Shown(id), shown);
        EXPECT_EQ(window.Current(id), -1);
    }
}

// Enter presses only the focused button: once a button has lost the focus to a box, Enter there presses none.
TEST(WindowsWindow, EnterInABoxPressesNoButtonAfterAButtonHadTheFocus) {
    for (const int button : {IDC_Command2, IDC_Command1}) {
        SCOPED_TRACE(button);
        Window window;
        window.Open(std::chrono::year{2020} / 5 / 5);
        window.FillSolar({u"2014", u"10", u"24"});
        window.FillLunar({u"2025", u"闰六", u"初一"});
        SetFocus(window.Control(button));
        Pump(window.dialog);
        window.Type(IDC_Cbl_Year, u"2015");
        window.Key(VK_RETURN);
        EXPECT_EQ(window.Solar(), (Group{u"2015", u"10", u"24"}));
        EXPECT_EQ(window.Lunar(), (Group{u"2025", u"闰六", u"初一"}));
        EXPECT_TRUE(MessageBoxes::seen.empty());
    }
}

}  // namespace
