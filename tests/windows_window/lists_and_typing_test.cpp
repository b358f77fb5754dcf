// The Windows window's lists and text fields: a list opened and closed, the item an open list marks, typing into an
// open list, the wheel over an open list, the keys in it, the selection only the focused box shows, and a long paste.
#include "window_harness.h"

namespace {

using namespace windows_window_harness;

// Windows writes the first item the typed text begins into the box as its list opens, and tells nothing of it:
// once the list closes again the box stands for what it shows, and the wheel goes on from there.
TEST(WindowsWindow, AListOpenedAndClosedLeavesTheBoxOnWhatItShows) {
    Window window;
    window.Open(std::chrono::year{2026} / 1 / 22);
    window.Type(IDC_Cbl_Year, u"20");
    window.ShowList(IDC_Cbl_Year);
    window.ShowList(IDC_Cbl_Year, false);
    const std::u16string shown = window.Shown(IDC_Cbl_Year);
    const auto items = window.Items(IDC_Cbl_Year);
    const auto item = std::find(items.begin(), items.end(), shown);
    // A text that is no item leaves the box on the year it showed before, 2026.
    const std::size_t standsFor = item != items.end() ? static_cast<std::size_t>(item - items.begin()) : 126;
    window.TurnWheel(Window::EditOf(window.Control(IDC_Cbl_Year)), -WHEEL_DELTA);
    EXPECT_EQ(window.Shown(IDC_Cbl_Year), items.at(standsFor + 1)) << Wide(shown).size() << " units shown";
    EXPECT_EQ(window.Current(IDC_Cbl_Year), static_cast<int>(standsFor + 1));
}

// The text of the item highlighted in a box's open list, or the empty text for none.
std::wstring HighlightedInList(HWND box) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (!GetComboBoxInfo(box, &info) || !info.hwndList) return {};
    const auto index = SendMessageW(info.hwndList, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) return {};
    const auto length = SendMessageW(info.hwndList, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(info.hwndList, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The list opens on the item the box stands for, and on none where its text stands for none: typed key by key,
// "31" marks the day 3 on the way, and the year typed before or past the list would leave 2014 marked. The text
// stays as typed, and a text the list has marks its item again.
TEST(WindowsWindow, AListOpensOnNoItemForATextItLacks) {
    struct Typed {
        int box;
        std::u16string_view text;
    };
    for (const Typed typed : {Typed{IDC_Cbl_day, u"31"}, Typed{IDC_Cbl_Year, u"1899"}, Typed{IDC_Cbl_Year, u"2101"},
                              Typed{IDC_Cbl_Month, u"1x"}, Typed{IDC_Combo2, u"十二月"}}) {
        SCOPED_TRACE(Narrow(Wide(typed.text)));
        Window window;
        window.Open(std::chrono::year{2014} / 4 / 10);  // April: 30 days
        const HWND box = window.Control(typed.box);
        window.Type(typed.box, typed.text);
        window.ShowList(typed.box);
        ASSERT_TRUE(SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ(Narrow(HighlightedInList(box)), "");
        EXPECT_EQ(TextOf(box), Wide(typed.text));
        window.ShowList(typed.box, false);
        EXPECT_EQ(TextOf(box), Wide(typed.text));

        const std::u16string second = window.Item(typed.box, 1);
        window.Type(typed.box, second);
        window.ShowList(typed.box);
        EXPECT_EQ(HighlightedInList(box), Wide(second));
        window.ShowList(typed.box, false);
    }
}

// Typing into an open choice-only list goes to the first item the typed characters begin, as Windows' list boxes
// do: characters typed within the system's double-click time of each other count together, and after a longer pause
// the next one begins anew. Windows' single-character search would land elsewhere (2020 on 2016).
TEST(WindowsWindow, TypingIntoAnOpenChoiceListGoesToTheFirstItemItBegins) {
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    // Characters typed together count together however slowly a loaded machine passes them on: the double-click
    // time is a minute while they are typed, and a pause is made by a double-click time of a millisecond for the
    // first character after it.
    const UINT usualDoubleClickTime = GetDoubleClickTime();
    struct DoubleClickTimeRestored {
        UINT time;
        ~DoubleClickTimeRestored() { SetDoubleClickTime(time); }
    } restored{usualDoubleClickTime};
    constexpr UINT TogetherTime = 60000;
    ASSERT_TRUE(SetDoubleClickTime(TogetherTime));
    bool paused = false;
    const auto type = [&](std::wstring_view text) {
        for (const wchar_t c : text) {
            if (paused) {
                SetDoubleClickTime(1);
                const DWORD from = GetTickCount();
                PumpUntil(window.dialog, [&] { return GetTickCount() - from > 1; });
            }
            PostMessageW(GetFocus(), WM_CHAR, c, 1);
            Pump(window.dialog);
            if (paused) SetDoubleClickTime(TogetherTime);
            paused = false;
        }
    };
    const auto pause = [&] { paused = true; };
    const auto open = [&](HWND box) {
        SetFocus(box);
        SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
        Pump(window.dialog);
        return SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) != 0;
    };
    const HWND year = window.Control(IDC_Combo1);
    ASSERT_TRUE(open(year));
    type(L"2020");
    EXPECT_EQ(HighlightedInList(year), L"2020");
    pause();
    type(L"1");
    EXPECT_EQ(HighlightedInList(year), L"1900");
    pause();
    type(L"21");
    EXPECT_EQ(HighlightedInList(year), L"2100");
    type(L"x");  // "21x" begins no item: the list stays
    EXPECT_EQ(HighlightedInList(year), L"2100");
    window.Key(VK_RETURN);
    EXPECT_FALSE(SendMessageW(year, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(window.Shown(IDC_Combo1), u"2100");

    // The typed characters begin anew as a list opens, however soon after the last: "1" goes to 1900, not on "21x1".
    ASSERT_TRUE(open(year));
    type(L"1");
    EXPECT_EQ(HighlightedInList(year), L"1900");
    window.Key(VK_RETURN);
    EXPECT_EQ(window.Shown(IDC_Combo1), u"1900");

    const HWND day = window.Control(IDC_Combo3);
    ASSERT_TRUE(open(day));
    type(L"初九");  // Windows' single-character search would stop on an item 初 begins, 九 beginning none
    EXPECT_EQ(HighlightedInList(day), L"初九");
    window.Key(VK_RETURN);
    EXPECT_EQ(window.Shown(IDC_Combo3), u"初九");
}

// How many pixels of a window's client area are of a kind (kind(colour) is true), as drawn now without a caret.
template <typename Kind>
int PixelsIn(HWND window, Kind kind) {
    const bool caretHidden = HideCaret(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT client{};
    GetClientRect(window, &client);
    const HDC dc = GetDC(window);
    int count = 0;
    for (int y = client.top; y < client.bottom; ++y) {
        for (int x = client.left; x < client.right; ++x) {
            const COLORREF colour = GetPixel(dc, x, y);
            if (colour != CLR_INVALID && kind(colour)) ++count;
        }
    }
    ReleaseDC(window, dc);
    if (caretHidden) ShowCaret(window);
    return count;
}

// How much ink a text field's text shows: its dark pixels.
int InkIn(HWND edit) {
    return PixelsIn(
        edit, [](COLORREF colour) { return GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 128; });
}

// Only the focused box shows its text selected: a box the focus leaves drops the selection that Tab gave it, and
// no field but the focused one shows the selection's colour.
TEST(WindowsWindow, OnlyTheFocusedBoxShowsItsTextSelected) {
    Window window;
    window.Open(std::chrono::year{2033} / 12 / 23);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const auto highlighted = [highlight](COLORREF colour) { return colour == highlight; };
    for (int round = 0; round < 9; ++round) {
        window.Key(VK_TAB);
        for (const int id : {IDC_Cbl_Year, IDC_Cbl_Month, IDC_Cbl_day, IDC_Combo2}) {
            SCOPED_TRACE(id);
            const HWND edit = Window::EditOf(window.Control(id));
            ASSERT_FALSE(TextOf(edit).empty());
            DWORD start = 0, end = 0;
            SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            if (GetFocus() == edit) {  // Tab selects the whole text of the box it comes to
                EXPECT_EQ(start, 0U);
                EXPECT_EQ(end, TextOf(edit).size());
                EXPECT_GT(PixelsIn(edit, highlighted), 0);
            } else {
                EXPECT_EQ(start, end) << "the text of a box without the focus is selected";
                EXPECT_EQ(PixelsIn(edit, highlighted), 0) << "a box without the focus shows a selection";
            }
        }
    }
}

// A long paste leaves the field showing the end of the text it holds, with the caret there. The paste is a thousand
// characters of much ink and then 11,500 in all of little: the field must look as it does holding the second kind
// only, not as it does with the first from the text's start or middle. Full-width characters make the widest lines.
TEST(WindowsWindow, ALongPasteShowsItsEndWithTheCaret) {
    struct Case {
        int box;
        char16_t inky, faint;
    };
    static constexpr Case cases[] = {
        {IDC_Cbl_Month, u'8', u'1'},
        {IDC_Cbl_Year, u'8', u'1'},
        {IDC_Combo2, u'冬', u'一'},
    };
    Window window;
    window.Open(std::chrono::year{2026} / 12 / 22);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const HWND edit = Window::EditOf(window.Control(c.box));
        // Forty of a kind fill the field, as its end shows them.
        window.Paste(c.box, std::u16string(40, c.faint));
        const int faint = InkIn(edit);
        window.Paste(c.box, std::u16string(40, c.inky));
        const int inky = InkIn(edit);
        ASSERT_LT(faint, inky);
        std::u16string text(1000, c.inky);
        text.resize(11500, c.faint);
        window.PasteWhatFits(c.box, text);
        const std::size_t held = TextOf(edit).size();
        EXPECT_GT(held, 1100U);
        DWORD start = 0, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, held);
        EXPECT_EQ(end, held);
        RECT field{};
        GetClientRect(edit, &field);
        POINT caret{};
        ASSERT_TRUE(GetCaretPos(&caret));
        EXPECT_GE(caret.x, field.left);
        EXPECT_LE(caret.x, field.right);
        const int shown = InkIn(edit);
        EXPECT_LT(std::abs(shown - faint), std::abs(shown - inky))
            << shown << " dark pixels against " << faint << " for the end's kind only and " << inky
            << " for the start's";
    }
}

// Over an open list the wheel scrolls the list: it chooses nothing, so the month and the day list stay.
TEST(WindowsWindow, TheWheelOverAnOpenListChangesNoChoice) {
    Window window;
    window.Open(std::chrono::year{2026} / 1 / 22);
    const HWND month = window.Control(IDC_Cbl_Month);
    window.ShowList(IDC_Cbl_Month);
    ASSERT_TRUE(SendMessageW(month, CB_GETDROPPEDSTATE, 0, 0));
    for (const HWND over : {Window::EditOf(month), month}) {
        window.TurnWheel(over, -WHEEL_DELTA);
        EXPECT_EQ(window.Shown(IDC_Cbl_Month), u"1");
        EXPECT_EQ(window.Current(IDC_Cbl_Month), 0);
        EXPECT_EQ(window.Items(IDC_Cbl_day).size(), 31U);
    }
    window.ShowList(IDC_Cbl_Month, false);
    EXPECT_EQ(window.Shown(IDC_Cbl_Month), u"1");
    EXPECT_EQ(window.Items(IDC_Cbl_day).size(), 31U);

    // The year list is longer than the lines it shows: the notch scrolls it.
    const HWND year = window.Control(IDC_Cbl_Year);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(year, &info));
    window.ShowList(IDC_Cbl_Year);
    const auto topBefore = SendMessageW(info.hwndList, LB_GETTOPINDEX, 0, 0);
    window.TurnWheel(Window::EditOf(year), -WHEEL_DELTA);
    EXPECT_GT(SendMessageW(info.hwndList, LB_GETTOPINDEX, 0, 0), topBefore);
    EXPECT_EQ(window.Shown(IDC_Cbl_Year), u"2026");
    EXPECT_EQ(window.Current(IDC_Cbl_Year), 126);
    window.ShowList(IDC_Cbl_Year, false);
}

// ↓ and Enter in the open month list choose the month: the day list follows the month the box then shows, and not
// before it is chosen; the highlight moving through the open list chooses nothing.
TEST(WindowsWindow, AMonthChosenWithTheKeysInTheOpenListRebuildsTheDayList) {
    Window window;
    window.Open(std::chrono::year{2026} / 1 / 22);
    const HWND month = window.Control(IDC_Cbl_Month);
    window.ShowList(IDC_Cbl_Month);
    ASSERT_TRUE(SendMessageW(month, CB_GETDROPPEDSTATE, 0, 0));
    const Group lunarBefore = window.Lunar();
    window.Key(VK_DOWN);  // 二 highlighted
    ASSERT_TRUE(SendMessageW(month, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(window.Items(IDC_Cbl_day).size(), 31U) << "the day list followed a highlight";
    window.Key(VK_RETURN);
    EXPECT_FALSE(SendMessageW(month, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(window.Shown(IDC_Cbl_Month), u"2");
    EXPECT_EQ(window.Items(IDC_Cbl_day).size(), 28U);
    EXPECT_EQ(window.Shown(IDC_Cbl_day), u"22");
    EXPECT_EQ(window.Solar(), (Group{u"2026", u"2", u"22"}));
    EXPECT_EQ(window.Lunar(), lunarBefore);  // Enter in a box presses no button
}

}  // namespace
