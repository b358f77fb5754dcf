// The Windows window's tips: what they show, their second line, and when they open, keep up and close.
#include "window_harness.h"

namespace {

using namespace windows_window_harness;

TEST(WindowsWindow, TipsShowTheLunarYearAndTheWeekday) {
    Window window;
    window.Open(std::chrono::year{2020} / 5 / 5);
    const HWND tips = converter_dialog::TipControl(window.dialog);
    ASSERT_TRUE(tips);
    EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 12);  // two groups, six boxes, four text fields
    EXPECT_EQ(TipOpenedOver(window.dialog, window.Control(IDC_Combo1)), L"庚子年（鼠年）");
    window.FillSolar({u"2014", u"10", u"24"});
    window.Click(IDC_Command2);
    EXPECT_EQ(TipOpenedOver(window.dialog, window.Control(IDC_Combo1)), L"甲午年（马年）");
    EXPECT_EQ(TipOpenedOver(window.dialog, Window::EditOf(window.Control(IDC_Combo2))), L"甲午年（马年）");
    EXPECT_EQ(TipOpenedOver(window.dialog, window.Control(IDC_Cbl_day)), L"星期五");
    EXPECT_EQ(TipOpenedOver(window.dialog, Window::EditOf(window.Control(IDC_Cbl_day))), L"星期五");
    EXPECT_EQ(converter_dialog::TipText(window.dialog, IDC_Frame1), u"星期五");
    window.Type(IDC_Cbl_day, u"30");
    window.Type(IDC_Cbl_Month, u"2");
    EXPECT_EQ(TipOpenedOver(window.dialog, window.Control(IDC_Cbl_day)), L"");  // no such date, no tip
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(tips, WM_GETFONT, 0, 0)), sizeof(font), &font);
    EXPECT_EQ(std::wstring(font.lfFaceName), converter_dialog::FoundFontFaces(window.dialog).song);
}

// A tip with a second line shows it below the first: opened by the pointer resting over a box, it is a line's height
// taller than a tip of one line. Windows draws a tooltip's text on one line until the tooltip has a maximum width
// (Wine breaks it at its line breaks either way), and the width must not break the lines anywhere else.
TEST(WindowsWindow, TipsShowTheirSecondLineBelowTheFirst) {
    Window window;
    window.Open(std::chrono::year{2026} / 12 / 22);
    const HWND tips = converter_dialog::TipControl(window.dialog);
    ASSERT_TRUE(tips);
    int tipWidth = 0;
    const auto openTipHeight = [&](int id) {
        SetCursorPos(0, 0);  // off the window: the tip open before closes
        EXPECT_TRUE(PumpUntil(window.dialog, [&] { return !IsWindowVisible(tips); }));
        RECT box{};
        GetWindowRect(window.Control(id), &box);
        SetCursorPos((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        EXPECT_TRUE(PumpUntil(window.dialog, [&] { return IsWindowVisible(tips) != FALSE; }));
        RECT tip{};
        GetWindowRect(tips, &tip);
        tipWidth = static_cast<int>(tip.right - tip.left);
        return IsWindowVisible(tips) ? static_cast<int>(tip.bottom - tip.top) : 0;
    };
    const int oneLine = openTipHeight(IDC_Combo1);     // 丙午年（马年）
    const int twoLines = openTipHeight(IDC_Cbl_Year);  // 星期二, 冬至
    EXPECT_EQ(TipOpenedOver(window.dialog, window.Control(IDC_Cbl_Year)), L"星期二\n冬至");
    const TEXTMETRICW metrics = FontMetricsOf(tips);
    EXPECT_GT(oneLine, 0);
    EXPECT_GE(twoLines - oneLine, metrics.tmHeight) << oneLine << " and " << twoLines << " pixels high";
    EXPECT_GT(SendMessageW(tips, TTM_GETMAXTIPWIDTH, 0, 0), tipWidth);
    SetCursorPos(0, 0);
}

// What the window's tip shows: the text the window handed the tooltip control last before the control showed it.
struct TipTexts {
    static inline std::wstring handed, shown;

    static LRESULT CALLBACK Watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        if (message != WM_NOTIFY) return result;
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == TTN_GETDISPINFOW) {
            const auto* request = reinterpret_cast<const NMTTDISPINFOW*>(lParam);
            handed = request->lpszText ? request->lpszText : L"";
        }
        if (header->code == TTN_SHOW) shown = handed;
        return result;
    }
    static std::wstring Shown() { return shown; }
};

// The window's tooltip control, made to open a tip after the pointer rests for that many milliseconds and to keep it
// open for as long as it can.
HWND TipsOpeningAfter(HWND dialog, int milliseconds) {
    const HWND tips = converter_dialog::TipControl(dialog);
    if (!tips) return nullptr;
    SendMessageW(tips, TTM_SETDELAYTIME, TTDT_INITIAL, milliseconds);
    SendMessageW(tips, TTM_SETDELAYTIME, TTDT_AUTOPOP, 65535);  // the longest the control takes
    return tips;
}

// The pointer comes to rest in the middle of a control.
void RestPointerOn(HWND over) {
    RECT place{};
    GetWindowRect(over, &place);
    POINT point{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    SetCursorPos(point.x, point.y);
    ScreenToClient(over, &point);
    SendMessageW(over, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
}

// The pointer rests over a control until the window's tip opens there; gives whether it opened.
bool HoverUntilTipOpens(HWND dialog, HWND over) {
    const HWND tips = converter_dialog::TipControl(dialog);
    RestPointerOn(over);
    return PumpUntil(dialog, [&] { return IsWindowVisible(tips) != FALSE; });
}

// The tooltip's own timer that opens a tip once the pointer has rested for the delay (Wine's comctl32 numbers it 1):
// when it has fired, the tip has opened if it was to, however slow the machine.
struct ShowTimer {
    static constexpr UINT_PTR Id = 1;
    static inline int fired = 0;

    static LRESULT CALLBACK Count(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        if (message == WM_TIMER && wParam == Id) ++fired;
        return result;
    }
};

// Whether the tooltip has a tool at a point of a window's client area: only there can a tip open.
bool HasToolAt(HWND tips, HWND window, POINT point) {
    TTHITTESTINFOW hit{};
    hit.hwnd = window;
    hit.pt = point;
    hit.ti.cbSize = sizeof(hit.ti);
    return SendMessageW(tips, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)) != FALSE;
}

// Does what would bring a tip (the pointer coming to rest), then pumps the window's messages until the tooltip's show
// timer has fired; gives whether it fired within the long wait.
bool TipHadItsChance(HWND dialog, const std::function<void()>& pointerRests) {
    const HWND tips = converter_dialog::TipControl(dialog);
    if (!tips || !SetWindowSubclass(tips, ShowTimer::Count, 0, 0)) return false;
    const int before = ShowTimer::fired;
    pointerRests();
    const bool fired = PumpUntil(dialog, [&] { return ShowTimer::fired > before; });
    RemoveWindowSubclass(tips, ShowTimer::Count, 0);
    return fired;
}

// A tip that is open takes the new text when what it describes changes, or closes where there is none.
TEST(WindowsWindow, AnOpenTipKeepsUpWithWhatItDescribes) {
    Window window;
    window.Open(std::chrono::year{2020} / 5 / 5);
    const HWND tips = TipsOpeningAfter(window.dialog, 10);
    ASSERT_TRUE(tips);
    ASSERT_TRUE(SetWindowSubclass(window.dialog, TipTexts::Watch, 0, 0));
    window.FillLunar({u"2014", u"十", u"初一"});
    SetFocus(window.Control(IDC_Command1));  // as when the window opens: the focus leaves a button to type
    Pump(window.dialog);
    const HWND yearField = Window::EditOf(window.Control(IDC_Cbl_Year));
    ASSERT_TRUE(HoverUntilTipOpens(window.dialog, yearField));
    EXPECT_EQ(TipTexts::Shown(), L"星期二\n立夏");  // 2020-05-05

    SetFocus(yearField);  // typed at the end of 2020: 202, then 2021
    SendMessageW(yearField, EM_SETSEL, 4, 4);
    SendMessageW(yearField, WM_CHAR, VK_BACK, 0);
    SendMessageW(yearField, WM_CHAR, u'1', 0);
    Pump(window.dialog);
    EXPECT_TRUE(IsWindowVisible(tips));
    EXPECT_EQ(TipTexts::Shown(), L"星期三\n立夏");  // 2021-05-05

    SetFocus(Window::EditOf(window.Control(IDC_Cbl_day)));
    window.Key(VK_DOWN);
    EXPECT_TRUE(IsWindowVisible(tips));
    EXPECT_EQ(TipTexts::Shown(), L"星期四");  // 2021-05-06

    window.TurnWheel(window.Control(IDC_Cbl_day), -WHEEL_DELTA);
    EXPECT_TRUE(IsWindowVisible(tips));
    EXPECT_EQ(TipTexts::Shown(), L"星期五");  // 2021-05-07

    window.Click(IDC_Command1);
    ASSERT_EQ(window.Solar(), (Group{u"2014", u"11", u"22"}));
    EXPECT_TRUE(IsWindowVisible(tips));
    EXPECT_EQ(TipTexts::Shown(), L"星期六\n小雪");  // 2014-11-22

    window.Type(IDC_Cbl_day, u"x");  // no date: no tip
    EXPECT_FALSE(IsWindowVisible(tips));
    RemoveWindowSubclass(window.dialog, TipTexts::Watch, 0);
}

// A dropped list covers the window: an open tip closes as it drops, and none opens while it is open.
TEST(WindowsWindow, NoTipOverAnOpenList) {
    Window window;
    window.Open(std::chrono::year{2020} / 5 / 5);
    const HWND tips = TipsOpeningAfter(window.dialog, 10);
    ASSERT_TRUE(tips);
    const HWND yearField = Window::EditOf(window.Control(IDC_Cbl_Year));
    for (const int list : {IDC_Cbl_Month, IDC_Combo3}) {
        SCOPED_TRACE(list);
        ASSERT_TRUE(HoverUntilTipOpens(window.dialog, yearField));
        SendMessageW(window.Control(list), CB_SHOWDROPDOWN, TRUE, 0);
        Pump(window.dialog);
        EXPECT_FALSE(IsWindowVisible(tips));
        EXPECT_TRUE(TipHadItsChance(window.dialog, [&] { RestPointerOn(yearField); }));
        EXPECT_FALSE(IsWindowVisible(tips));
        SendMessageW(window.Control(list), CB_SHOWDROPDOWN, FALSE, 0);
        Pump(window.dialog);
    }
    EXPECT_TRUE(HoverUntilTipOpens(window.dialog, yearField));  // with the list closed, tips open again
}

// A click on a box opens its list while the tip over the box is still on its way (the pointer came to rest there just
// before): the tip must not open over the list once its delay is up.
TEST(WindowsWindow, NoTipOpensOverAListThatDroppedWhileItWasOnItsWay) {
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    const HWND tips = TipsOpeningAfter(window.dialog, 200);
    ASSERT_TRUE(tips);
    for (const int list : {IDC_Combo3, IDC_Cbl_Month}) {
        SCOPED_TRACE(list);
        const HWND box = window.Control(list);
        EXPECT_TRUE(TipHadItsChance(window.dialog, [&] {
            RestPointerOn(box);
            SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
        }));
        EXPECT_TRUE(SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_FALSE(IsWindowVisible(tips));
        SendMessageW(box, CB_SHOWDROPDOWN, FALSE, 0);
        Pump(window.dialog);
    }
}

// A click on an item of the day list where the list lies over the group's lower edge, or over the button below:
// the list closes under the pointer, and no tip opens where it rests, as none opens in the Qt window; once the
// pointer moves on, tips open again.
TEST(WindowsWindow, NoTipOpensWhereAListClosedUnderAClick) {
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    const HWND tips = TipsOpeningAfter(window.dialog, 10);
    ASSERT_TRUE(tips);
    const HWND box = window.Control(IDC_Cbl_day);
    RECT group{}, button{};
    GetWindowRect(window.Control(IDC_Frame1), &group);
    GetWindowRect(window.Control(IDC_Command2), &button);
    const auto overGroupsEdge = [&](const RECT& list) { return POINT{(list.left + list.right) / 2, group.bottom - 2}; };
    const auto overButton = [&](const RECT& list) {
        return POINT{(std::max(list.left, button.left) + std::min(list.right, button.right)) / 2,
                     (button.top + button.bottom) / 2};
    };
    for (const auto& where :
         {std::function<POINT(const RECT&)>(overGroupsEdge), std::function<POINT(const RECT&)>(overButton)}) {
        SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
        Pump(window.dialog);
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(GetComboBoxInfo(box, &info));
        RECT list{};
        GetWindowRect(info.hwndList, &list);
        const POINT point = where(list);
        ASSERT_TRUE(PtInRect(&list, point)) << "the list lies over the place";
        SetCursorPos(point.x, point.y);
        Pump(window.dialog);
        INPUT click[2]{};
        click[0].type = click[1].type = INPUT_MOUSE;
        click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ASSERT_EQ(SendInput(2, click, sizeof(INPUT)), 2U);
        ASSERT_TRUE(PumpUntil(window.dialog, [&] { return !SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0); }));
        // The pointer stays where the list was: Windows tells the window now under it that it is there. Where the
        // tooltip has a tool (over the group, not over the button) that starts the tip's delay.
        const HWND under = WindowFromPoint(point);
        POINT inUnder = point;
        ScreenToClient(under, &inUnder);
        const auto pointerThere = [&] { SendMessageW(under, WM_MOUSEMOVE, 0, MAKELPARAM(inUnder.x, inUnder.y)); };
        if (HasToolAt(tips, under, inUnder)) {
            EXPECT_TRUE(TipHadItsChance(window.dialog, pointerThere));
        } else {
            pointerThere();
            Pump(window.dialog);
        }
        EXPECT_FALSE(IsWindowVisible(tips)) << point.x << ", " << point.y;
        SendMessageW(tips, TTM_POP, 0, 0);
    }
    EXPECT_TRUE(HoverUntilTipOpens(window.dialog, Window::EditOf(window.Control(IDC_Cbl_Year))));
}

}  // namespace
