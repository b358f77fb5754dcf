// The Windows window itself, opened for real and driven through the messages a user's actions produce: a choice
// in a list, typed characters, a button pressed with the mouse, Space, Enter and Tab through the dialog keys.
// Checks what the controls show, the layout in pixels at 96 dpi, the fonts found, the colours and the Tab order.
// windows.h first: the other Windows headers build on it.
#include <windows.h>
// clang-format off
#include <commctrl.h>
#include <oleacc.h>
// clang-format on
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "converter_dialog.h"
#include "converter_form.h"
#include "design_controls.h"
#include "dialog_fonts.h"
#include "lunar_calendar.h"
#include "resource.h"
#include "window_cases.h"
#include "window_test_text.h"
#include "windows_text.h"

namespace {

using window_cases::Group;

using windows_text::Utf16;
using windows_text::Wide;
constexpr auto TextOf = windows_text::WindowText;

// A text for a failure's message, in UTF-8.
std::string Narrow(const std::wstring& text) {
    return window_test_text::Utf8(Utf16(text));
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Hands every waiting message to the window as the program's loop does, the dialog keys first.
void Pump(HWND dialog) {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (IsWindow(dialog) && IsDialogMessageW(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// How long a wait for something the window does may take before it counts as never: far above what a slow, loaded
// machine with a cold Wine prefix needs, so that only a window that never does it fails.
constexpr DWORD LongWaitMilliseconds = 60000;

// Pumps the window's messages until the condition holds, sleeping between messages; gives whether it came to hold
// within the long wait.
bool PumpUntil(HWND dialog, const std::function<bool()>& condition) {
    const ULONGLONG deadline = GetTickCount64() + LongWaitMilliseconds;
    for (;;) {
        Pump(dialog);
        if (condition()) return true;
        if (GetTickCount64() >= deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// Pumps the window's messages until a timer of the test's own, set now to run out after the given delay, is handed
// out. The message queue hands out expired timers in the order they expire, so a tooltip's delay shorter than this
// one has been handled by then, however slow the machine: what it was to show has shown.
void PumpPast(HWND dialog, UINT milliseconds) {
    const UINT_PTR marker = SetTimer(nullptr, 0, milliseconds, nullptr);
    const ULONGLONG deadline = GetTickCount64() + LongWaitMilliseconds + milliseconds;
    MSG message{};
    while (GetTickCount64() < deadline) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            continue;
        }
        if (message.message == WM_TIMER && !message.hwnd && message.wParam == marker) break;
        if (IsWindow(dialog) && IsDialogMessageW(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    KillTimer(nullptr, marker);
}

// Measures with a window's device context in the font the window draws its text in: measure(dc) gives the result.
template <typename Measure>
auto InFontOf(HWND window, Measure measure) {
    const HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
    const auto result = measure(dc);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return result;
}

// The metrics of the font a window draws its text in.
TEXTMETRICW FontMetricsOf(HWND window) {
    return InFontOf(window, [](HDC dc) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        return metrics;
    });
}

// The room a box's title bar has for its caption, and what its caption needs.
template <typename Seen>
void MeasureCaption(HWND box, Seen& shown) {
    const UINT dpi = GetDpiForWindow(box);
    TITLEBARINFO titleBar{};
    titleBar.cbSize = sizeof(titleBar);
    GetTitleBarInfo(box, &titleBar);
    shown.titleBarWidth = titleBar.rcTitleBar.right - titleBar.rcTitleBar.left - GetSystemMetricsForDpi(SM_CXSIZE, dpi);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi);
    const HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    const HDC dc = GetDC(box);
    const HGDIOBJ old = SelectObject(dc, font);
    const std::wstring caption = TextOf(box);
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    DeleteObject(font);
    shown.captionWidth = extent.cx;
    // A window manager's title bar holds an icon and three buttons beside the caption, whatever the box asks for.
    shown.roomUnderManager = titleBar.rcTitleBar.right - titleBar.rcTitleBar.left -
                             GetSystemMetricsForDpi(SM_CXSMICON, dpi) - 3 * GetSystemMetricsForDpi(SM_CXSIZE, dpi);
}

// Where a box's text shows across it: the margins between the box's client edges and the text's outermost drawn
// pixels, which differ from the colour most of the text control's pixels have.
template <typename Seen>
void MeasureTextMargins(HWND box, HWND text, Seen& shown) {
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT place{};
    GetClientRect(text, &place);
    const HDC dc = GetDC(text);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < place.bottom; ++y) {
        for (int x = 0; x < place.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    }
    ReleaseDC(text, dc);
    if (pixels.empty()) return;
    std::vector<COLORREF> sorted = pixels;
    std::sort(sorted.begin(), sorted.end());
    COLORREF background = sorted.front();
    std::size_t longest = 0;
    for (auto run = sorted.begin(); run != sorted.end();) {
        const auto end = std::upper_bound(run, sorted.end(), *run);
        if (static_cast<std::size_t>(end - run) > longest) longest = end - run, background = *run;
        run = end;
    }
    int first = place.right, last = -1;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == background) continue;
        const int x = static_cast<int>(i % place.right);
        first = std::min(first, x);
        last = std::max(last, x);
    }
    if (last < 0) return;
    POINT origin{0, 0};
    MapWindowPoints(text, box, &origin, 1);
    RECT client{};
    GetClientRect(box, &client);
    shown.textLeftMargin = origin.x + first;
    shown.textRightMargin = client.right - (origin.x + last + 1);
}

// Closes every message box the window opens while it lives, and remembers what each showed.
struct MessageBoxes {
    struct Seen {
        std::wstring title{}, text{};
        std::vector<std::wstring> buttons{};
        bool icon = false;
        int titleBarWidth = 0;                          // the title bar, less its close button
        int captionWidth = 0;                           // the caption in the system's caption face at the box's DPI
        RECT frame{};                                   // the box on the screen
        int roomUnderManager = 0;                       // the title bar, less a window manager's icon and three buttons
        int textLeftMargin = -1, textRightMargin = -1;  // from the box's client edges to the text's drawn pixels
        int buttonLeftMargin = -1, buttonRightMargin = -1;  // from the box's client edges to its OK button
    };
    static inline HWND owner = nullptr;
    static inline std::vector<Seen> seen;

    static void CALLBACK Close(HWND, UINT, UINT_PTR, DWORD) {
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND box, LPARAM) -> BOOL {
                if (ClassOf(box) != L"#32770" || GetWindow(box, GW_OWNER) != owner || !IsWindowVisible(box))
                    return TRUE;
                Seen shown{TextOf(box)};
                MeasureCaption(box, shown);
                GetWindowRect(box, &shown.frame);
                for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                    if (ClassOf(child) == L"Button") shown.buttons.push_back(TextOf(child));
                    if (ClassOf(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                        shown.icon = shown.icon || (IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0));
                    } else if (ClassOf(child) == L"Static" && !TextOf(child).empty()) {
                        shown.text = TextOf(child);
                        MeasureTextMargins(box, child, shown);
                    }
                }
                if (const HWND ok = GetDlgItem(box, IDOK); ok && IsWindowVisible(ok)) {
                    RECT place{}, client{};
                    GetWindowRect(ok, &place);
                    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
                    GetClientRect(box, &client);
                    shown.buttonLeftMargin = place.left;
                    shown.buttonRightMargin = client.right - place.right;
                }
                seen.push_back(shown);
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
                return FALSE;
            },
            0);
    }
};

// What a tip shows when it opens over a control, and what a screen reader hears as the control's description.
std::wstring TipOpenedOver(HWND dialog, HWND control);
std::wstring DescriptionHeardFrom(HWND control);

// The window on one day, and what a user does in it.
class Window {
public:
    HWND dialog = nullptr;
    UINT_PTR closer = 0;

    ~Window() { Close(); }

    void Open(std::chrono::year_month_day today) {
        Close();
        lunar_calendar::FillCalendarTables();
        // The pointer rests away from the window: an opened list would follow it to the item under it.
        SetCursorPos(0, 0);
        dialog = converter_dialog::Create(GetModuleHandleW(nullptr), today);
        ASSERT_TRUE(dialog);
        ShowWindow(dialog, SW_SHOW);
        SetForegroundWindow(dialog);
        UpdateWindow(dialog);
        Pump(dialog);
        MessageBoxes::owner = dialog;
        MessageBoxes::seen.clear();
        closer = SetTimer(nullptr, 0, 20, MessageBoxes::Close);
    }
    void Close() {
        if (closer) KillTimer(nullptr, closer);
        closer = 0;
        if (dialog && IsWindow(dialog)) DestroyWindow(dialog);
        dialog = nullptr;
    }

    HWND Control(int id) const { return GetDlgItem(dialog, id); }
    // The wheel turned over a window by a delta in the wheel's units: WHEEL_DELTA a notch, negative towards the user.
    void TurnWheel(HWND over, int delta) {
        SendMessageW(over, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0);
        Pump(dialog);
    }
    static HWND EditOf(HWND box) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(box, &info);
        return info.hwndItem;
    }

    // Typing replaces what the box showed, one character at a time, as the keyboard delivers them.
    void Type(int id, std::u16string_view text) {
        const HWND edit = EditOf(Control(id));
        ASSERT_TRUE(edit);
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SendMessageW(edit, WM_CHAR, VK_BACK, 0);
        for (const char16_t c : text) SendMessageW(edit, WM_CHAR, c, 0);
        Pump(dialog);
        ASSERT_EQ(TextOf(Control(id)), Wide(text));
    }

    // A choice with the mouse: the list opens, the item is clicked, the list closes on it.
    void Choose(int id, std::u16string_view item) {
        const HWND box = Control(id);
        const auto index = SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(Wide(item).c_str()));
        ASSERT_GE(index, 0);
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(box, &info);
        SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
        Pump(dialog);
        SendMessageW(info.hwndList, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        RECT place{};
        SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&place));
        const LPARAM point = MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
        SendMessageW(info.hwndList, WM_MOUSEMOVE, 0, point);
        SendMessageW(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageW(info.hwndList, WM_LBUTTONUP, 0, point);
        Pump(dialog);
        ASSERT_EQ(SendMessageW(box, CB_GETCURSEL, 0, 0), index);
    }
    void ChooseOrType(int id, std::u16string_view text) {
        const auto index = SendMessageW(Control(id), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(Wide(text).c_str()));
        index >= 0 && !text.empty() ? Choose(id, text) : Type(id, text);
    }

    // A paste over the whole text of the box, as Ctrl+V does with the text on the clipboard.
    void Paste(int id, std::u16string_view text) {
        PasteWhatFits(id, text);
        ASSERT_EQ(TextOf(Control(id)), Wide(text));
    }
    // The same, where the box may take only the text's start.
    void PasteWhatFits(int id, std::u16string_view text) {
        const HWND edit = EditOf(Control(id));
        ASSERT_TRUE(edit);
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        ASSERT_TRUE(OpenClipboard(dialog));
        EmptyClipboard();
        const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        auto* units = static_cast<wchar_t*>(GlobalLock(memory));
        std::copy(text.begin(), text.end(), units);
        units[text.size()] = L'\0';
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        SendMessageW(edit, WM_PASTE, 0, 0);
        Pump(dialog);
    }

    // A press with the mouse on the button's middle.
    void Click(int id) {
        const HWND button = Control(id);
        RECT place{};
        GetClientRect(button, &place);
        const LPARAM point = MAKELPARAM(place.right / 2, place.bottom / 2);
        SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageW(button, WM_LBUTTONUP, 0, point);
        Pump(dialog);
    }

    // The box's list dropped down (or closed again) with the focus in the box, as a user's click leaves it.
    void ShowList(int id, bool shown = true) {
        const HWND box = Control(id);
        if (shown) SetFocus(EditOf(box));
        SendMessageW(box, CB_SHOWDROPDOWN, shown, 0);
        Pump(dialog);
    }

    // A key as the keyboard delivers it to the focused control, through the program's loop.
    void Key(UINT key) {
        const HWND focused = GetFocus();
        PostMessageW(focused, WM_KEYDOWN, key, 1);
        PostMessageW(focused, WM_KEYUP, key, 0xC0000001);
        Pump(dialog);
    }

    std::u16string Shown(int id) const { return converter_dialog::ShownText(dialog, id); }
    int Current(int id) const { return static_cast<int>(SendMessageW(Control(id), CB_GETCURSEL, 0, 0)); }

    // What the shared cases ask of a window.
    void FillSolar(const Group& g) {
        Type(IDC_Cbl_Year, g.year);
        ChooseOrType(IDC_Cbl_Month, g.month);
        Type(IDC_Cbl_day, g.day);
    }
    void FillLunar(const Group& g) {
        Choose(IDC_Combo1, g.year);
        ChooseOrType(IDC_Combo2, g.month);
        Choose(IDC_Combo3, g.day);
    }
    void ChooseSolarMonth(const std::u16string& month) { Choose(IDC_Cbl_Month, month); }
    void PressSolarToLunar() { Click(IDC_Command2); }
    void PressLunarToSolar() { Click(IDC_Command1); }
    Group Solar() const { return {Shown(IDC_Cbl_Year), Shown(IDC_Cbl_Month), Shown(IDC_Cbl_day)}; }
    Group Lunar() const { return {Shown(IDC_Combo1), Shown(IDC_Combo2), Shown(IDC_Combo3)}; }
    // A box's item, or the empty text for none.
    std::u16string Item(int id, int index) const {
        const HWND box = Control(id);
        const auto length = SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
        if (length == CB_ERR) return {};
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return Utf16(text);
    }
    std::vector<std::u16string> Items(int id) const {
        std::vector<std::u16string> items;
        const int count = static_cast<int>(SendMessageW(Control(id), CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) items.push_back(Item(id, i));
        return items;
    }
    // The boxes in the order of window_cases::Box.
    static int IdOf(window_cases::Box box) {
        static constexpr std::array<int, 6> ids{IDC_Cbl_Year, IDC_Cbl_Month, IDC_Cbl_day,
                                                IDC_Combo1,   IDC_Combo2,    IDC_Combo3};
        return ids.at(static_cast<std::size_t>(box));
    }
    std::vector<std::u16string> Items(window_cases::Box box) const { return Items(IdOf(box)); }
    // The box focused as a click or Tab leaves it (an editable box's text field), then the key or a notch of the wheel.
    void StepBox(window_cases::Box box, window_cases::Step step) {
        const HWND control = Control(IdOf(box)), edit = EditOf(control);
        const HWND focused = edit && edit != control ? edit : control;
        SetFocus(focused);
        Pump(dialog);
        using window_cases::Step;
        if (step == Step::KeyUp || step == Step::KeyDown) return Key(step == Step::KeyUp ? VK_UP : VK_DOWN);
        TurnWheel(focused, step == Step::WheelUp ? WHEEL_DELTA : -WHEEL_DELTA);
    }
    // The item highlighted in the box's list as it opens, or the empty text for none; the list closes again.
    std::u16string ListOpensOn(window_cases::Box box) {
        const int id = IdOf(box);
        const HWND control = Control(id), edit = EditOf(control);
        SetFocus(edit && edit != control ? edit : control);
        SendMessageW(control, CB_SHOWDROPDOWN, TRUE, 0);
        Pump(dialog);
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(control, &info);
        const auto highlighted = SendMessageW(info.hwndList, LB_GETCURSEL, 0, 0);
        SendMessageW(control, CB_SHOWDROPDOWN, FALSE, 0);
        Pump(dialog);
        return highlighted == LB_ERR ? std::u16string() : Item(id, static_cast<int>(highlighted));
    }
    std::vector<std::u16string> Messages() const {
        std::vector<std::u16string> texts;
        for (const auto& seen : MessageBoxes::seen) texts.push_back(Utf16(seen.text));
        return texts;
    }
    std::vector<window_cases::ShownMessageBox> MessageBoxes() const {
        std::vector<window_cases::ShownMessageBox> boxes;
        for (const auto& seen : MessageBoxes::seen) {
            window_cases::ShownMessageBox& box = boxes.emplace_back();
            box.title = Utf16(seen.title);
            for (const std::wstring& button : seen.buttons) box.buttons.push_back(Utf16(button));
            box.icon = seen.icon;
        }
        return boxes;
    }
    std::u16string SolarTip() const { return Utf16(TipOpenedOver(dialog, Control(IDC_Cbl_Month))); }
    std::u16string LunarTip() const { return Utf16(TipOpenedOver(dialog, Control(IDC_Combo3))); }
    std::u16string SolarDescription() const { return Utf16(DescriptionHeardFrom(Control(IDC_Cbl_Year))); }
    std::u16string LunarDescription() const { return Utf16(DescriptionHeardFrom(Control(IDC_Combo2))); }
};

class SharedWindowCase : public testing::TestWithParam<window_cases::WindowCase> {};

TEST_P(SharedWindowCase, BehavesAsTheCaseSays) {
    Window window;
    EXPECT_EQ(window_cases::Check(window, GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(WindowsWindow, SharedWindowCase, testing::ValuesIn(window_cases::Cases()),
                         window_cases::TestName());

RECT PlaceInClient(HWND dialog, HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

TEST(WindowsWindow, LayoutIsTheDesignsInPixelsAt96Dpi) {
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    ASSERT_EQ(GetDpiForWindow(window.dialog), 96U);
    RECT client{};
    GetClientRect(window.dialog, &client);
    EXPECT_EQ(client.right, 238);
    EXPECT_EQ(client.bottom, 191);
    EXPECT_EQ(TextOf(window.dialog), L"岚舟阴阳历转换 1.0 ");
    const auto style = GetWindowLongW(window.dialog, GWL_STYLE);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);

    struct Place {
        int id;
        RECT rect;  // left, top, right, bottom in client pixels
        const wchar_t* text;
    };
    const Place places[] = {
        {IDC_Frame1, {2, 5, 226, 64}, L"请选择阳历日期"},
        {IDC_Cbl_Year, {14, 27, 64, 47}, nullptr},
        {IDC_Label3, {67, 32, 88, 51}, L"年"},
        {IDC_Cbl_Month, {85, 27, 128, 47}, nullptr},
        {IDC_Label4, {128, 32, 143, 56}, L"月"},
        {IDC_Cbl_day, {142, 27, 191, 47}, nullptr},
        {IDC_Label7, {194, 32, 206, 44}, L"日"},
        {IDC_Command2, {116, 68, 207, 94}, L"阳历转阴历"},
        {IDC_Frame2, {5, 99, 229, 158}, L"请选择阴历日期"},
        {IDC_Combo1, {13, 121, 63, 141}, nullptr},
        {IDC_Label2_0, {66, 125, 78, 137}, L"年"},
        {IDC_Combo2, {80, 121, 126, 141}, nullptr},
        {IDC_Label2_1, {127, 125, 142, 149}, L"月"},
        {IDC_Combo3, {141, 122, 196, 142}, nullptr},
        {IDC_Command1, {116, 163, 207, 189}, L"阴历转阳历"},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.id);
        const RECT shown = PlaceInClient(window.dialog, window.Control(place.id));
        EXPECT_EQ(shown.left, place.rect.left);
        EXPECT_EQ(shown.top, place.rect.top);
        EXPECT_EQ(shown.bottom, place.rect.bottom);
        if (ClassOf(window.Control(place.id)) == L"ComboBox") {
            // A box may grow by a pixel or two where the face in use needs them for its widest text.
            EXPECT_GE(shown.right, place.rect.right);
            EXPECT_LE(shown.right, place.rect.right + 2);
        } else {
            EXPECT_EQ(shown.right, place.rect.right);
        }
        if (place.text) {
            EXPECT_EQ(TextOf(window.Control(place.id)), place.text);
        }
    }
}

// At any DPI the window keeps the design's proportions: the client area, a box and a button scale with it, and
// the fonts keep their point sizes. Run at 96 dpi with the rest, and once more in a prefix at 144 dpi.
TEST(WindowsWindow, ScalesWithTheMonitorsDpi) {
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    const int dpi = static_cast<int>(GetDpiForWindow(window.dialog));
    const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
    RECT client{};
    GetClientRect(window.dialog, &client);
    EXPECT_EQ(client.right, scaled(238));
    EXPECT_EQ(client.bottom, scaled(191));
    const RECT button = PlaceInClient(window.dialog, window.Control(IDC_Command1));
    EXPECT_EQ(button.left, scaled(116));
    EXPECT_EQ(button.top, scaled(163));
    EXPECT_EQ(button.right - button.left, scaled(91));
    const RECT box = PlaceInClient(window.dialog, window.Control(IDC_Combo3));
    EXPECT_EQ(box.left, scaled(141));
    EXPECT_EQ(box.bottom - box.top, scaled(20));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window.Control(IDC_Cbl_Year), WM_GETFONT, 0, 0)), sizeof(font),
               &font);
    EXPECT_EQ(font.lfHeight, -MulDiv(90, dpi, 720));
    if (const char* expected = std::getenv("LUNAR_EXPECTED_DPI")) {
        EXPECT_EQ(dpi, std::atoi(expected));
    }
}

TEST(WindowsWindow, FontsAreTheSongAndKaiFacesOrTheirFallbacks) {
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    const auto faces = converter_dialog::FoundFontFaces(window.dialog);
    // One of the faces asked for, the first this system has: Wine's prefix has Linux's Chinese faces.
    const auto found = [](const auto& faces, const std::wstring& face) {
        return std::find(std::begin(faces), std::end(faces), Utf16(face)) != std::end(faces);
    };
    EXPECT_TRUE(found(window_design::SongFaces, faces.song)) << faces.song.size();
    EXPECT_TRUE(found(window_design::KaiFaces, faces.kai)) << faces.kai.size();

    const auto fontOf = [&](int id) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window.Control(id), WM_GETFONT, 0, 0)), sizeof(font), &font);
        return font;
    };
    const LOGFONTW box = fontOf(IDC_Cbl_Year), frame = fontOf(IDC_Frame2), button = fontOf(IDC_Command1);
    EXPECT_EQ(std::wstring(box.lfFaceName), faces.song);
    EXPECT_EQ(box.lfHeight, -12);  // 9 points at 96 dpi
    EXPECT_EQ(box.lfCharSet, GB2312_CHARSET);
    EXPECT_EQ(box.lfWeight, FW_NORMAL);
    EXPECT_EQ(std::wstring(frame.lfFaceName), faces.kai);
    EXPECT_EQ(frame.lfHeight, -14);  // 10.5 points
    EXPECT_EQ(frame.lfWeight, FW_BOLD);
    EXPECT_EQ(std::wstring(button.lfFaceName), faces.song);
}

COLORREF PixelAt(HWND window, int x, int y) {
    const HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

TEST(WindowsWindow, WindowGroupsLabelsAndButtonsArePink) {
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    RedrawWindow(window.dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(window.dialog);
    constexpr COLORREF Pink = RGB(255, 192, 192);
    EXPECT_EQ(PixelAt(window.dialog, 1, 1), Pink);      // the window
    EXPECT_EQ(PixelAt(window.dialog, 20, 55), Pink);    // inside the solar group
    EXPECT_EQ(PixelAt(window.dialog, 230, 185), Pink);  // beside the last button
    for (const int id : {IDC_Command1, IDC_Command2}) {
        EXPECT_EQ(PixelAt(window.Control(id), 10, 5), Pink) << id;  // inside the border, above the caption
    }
    EXPECT_EQ(PixelAt(window.Control(IDC_Label7), 0, 11), Pink);  // the label is transparent
}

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

// The system's non-client metrics as they are, and the same with a caption face twice as large (a window manager's
// title, a user's choice); false where the system gives none.
bool CaptionMetrics(NONCLIENTMETRICSW& usual, NONCLIENTMETRICSW& large) {
    usual = {};
    usual.cbSize = sizeof(usual);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(usual), &usual, 0)) return false;
    large = usual;
    large.lfCaptionFont.lfHeight = usual.lfCaptionFont.lfHeight == 0 ? -22 : 2 * usual.lfCaptionFont.lfHeight;
    return true;
}

// For the system's caption face and one twice as large: the window opened, the lunar date given converted, and the
// one message box that shows handed to check; the system's metrics put back after each.
void ForEachCaptionFace(const Group& lunar,
                        const std::function<void(const MessageBoxes::Seen&, const Window&)>& check) {
    NONCLIENTMETRICSW usual{}, large{};
    ASSERT_TRUE(CaptionMetrics(usual, large));
    for (const NONCLIENTMETRICSW* metrics : {&usual, &large}) {
        SCOPED_TRACE(metrics->lfCaptionFont.lfHeight);
        SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(*metrics), const_cast<NONCLIENTMETRICSW*>(metrics), 0);
        Window window;
        window.Open(std::chrono::year{2020} / 5 / 5);
        window.FillLunar(lunar);
        window.Click(IDC_Command1);
        SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(usual), &usual, 0);
        EXPECT_EQ(MessageBoxes::seen.size(), 1U);
        if (MessageBoxes::seen.size() == 1) check(MessageBoxes::seen.front(), window);
    }
}

// The whole caption shows in the box's title bar, in the system's caption face, also where that face is large (a
// window manager's title, a user's choice); at 96 dpi and, in the prefix at 144 dpi, there too.
TEST(WindowsWindow, MessageBoxShowsItsWholeCaption) {
    ForEachCaptionFace({u"2033", u"闰冬", u"三十"}, [](const MessageBoxes::Seen& seen, const Window& window) {
        EXPECT_EQ(seen.title, L"岚舟阴阳历转换 1.0 ");
        EXPECT_GT(seen.captionWidth, 0);
        EXPECT_GE(seen.titleBarWidth, seen.captionWidth) << "at " << GetDpiForWindow(window.dialog) << " dpi";
    });
}

// A box widened for its caption in a large caption face grows to both sides: it stays centred over the window, as
// Windows placed it.
TEST(WindowsWindow, AWidenedMessageBoxStaysCentredOverTheWindow) {
    NONCLIENTMETRICSW usual{}, large{};
    ASSERT_TRUE(CaptionMetrics(usual, large));
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(large), &large, 0);
    Window window;
    window.Open(std::chrono::year{2020} / 5 / 5);
    window.FillLunar({u"2033", u"闰冬", u"三十"});
    window.Click(IDC_Command1);
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(usual), &usual, 0);
    ASSERT_EQ(MessageBoxes::seen.size(), 1U);
    const auto& seen = MessageBoxes::seen.front();
    ASSERT_GT(seen.captionWidth, 0);
    ASSERT_GE(seen.titleBarWidth, seen.captionWidth);  // the box was widened for it
    RECT windowPlace{};
    GetWindowRect(window.dialog, &windowPlace);
    // Twice the middles, so that a half pixel counts: within a pixel of each other.
    EXPECT_LE(std::abs((seen.frame.left + seen.frame.right) - (windowPlace.left + windowPlace.right)), 2)
        << "box " << seen.frame.left << "-" << seen.frame.right << " over the window " << windowPlace.left << "-"
        << windowPlace.right;
}

// Under a window manager the box's title bar has an icon and three buttons beside the caption: the whole caption
// still shows, and the text stands in the middle of the box; with the usual caption face and a large one.
TEST(WindowsWindow, MessageBoxFitsItsCaptionUnderAWindowManagerAndCentresItsText) {
    ForEachCaptionFace({u"2014", u"正", u"三十"}, [](const MessageBoxes::Seen& seen, const Window& window) {
        EXPECT_GE(seen.roomUnderManager, seen.captionWidth) << "at " << GetDpiForWindow(window.dialog) << " dpi";
        ASSERT_GE(seen.textLeftMargin, 0);
        EXPECT_NEAR(seen.textLeftMargin, seen.textRightMargin, 2);
        ASSERT_GE(seen.buttonLeftMargin, 0);
        EXPECT_NEAR(seen.buttonLeftMargin, seen.buttonRightMargin, 2) << "确定";
    });
}

// An editable box's text sits in the middle of its field, as a choice-only box draws its own, at any DPI.
TEST(WindowsWindow, BoxesCentreTheirText) {
    Window window;
    window.Open(std::chrono::year{2026} / 12 / 22);
    for (const int id : {IDC_Cbl_Year, IDC_Cbl_Month, IDC_Cbl_day, IDC_Combo1, IDC_Combo2, IDC_Combo3}) {
        SCOPED_TRACE(id);
        const HWND box = window.Control(id);
        RECT field{};
        GetWindowRect(box, &field);
        int textTop = 0, textBottom = 0;  // in screen pixels
        if (const HWND edit = Window::EditOf(box); edit && edit != box) {
            RECT format{};
            SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
            const TEXTMETRICW metrics = FontMetricsOf(edit);
            POINT top{0, format.top};
            ClientToScreen(edit, &top);
            textTop = top.y;
            textBottom = top.y + metrics.tmHeight;
        } else {
            COMBOBOXINFO info{};
            info.cbSize = sizeof(info);
            GetComboBoxInfo(box, &info);
            MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&info.rcItem), 2);
            textTop = info.rcItem.top;  // the item is drawn centred in this rectangle
            textBottom = info.rcItem.bottom;
        }
        // Twice the middles, so that a half pixel counts: within a pixel of each other.
        EXPECT_LE(std::abs((textTop + textBottom) - (field.top + field.bottom)), 2)
            << "text " << textTop << "-" << textBottom << " in the field " << field.top << "-" << field.bottom << " at "
            << GetDpiForWindow(window.dialog) << " dpi";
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

// What a tip shows when it opens over a control: asked of the window as the tooltip control asks.
std::wstring TipOpenedOver(HWND dialog, HWND control) {
    NMTTDISPINFOW request{};
    request.hdr.hwndFrom = converter_dialog::TipControl(dialog);
    request.hdr.idFrom = reinterpret_cast<UINT_PTR>(control);
    request.hdr.code = TTN_GETDISPINFOW;
    request.uFlags = TTF_IDISHWND;
    SendMessageW(dialog, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    return request.lpszText ? std::wstring(request.lpszText) : std::wstring();
}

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

// What a screen reader asks of a control's accessible object.
struct Heard {
    std::wstring name, value, description;
    LONG role = 0;
};

Heard HeardFrom(HWND control) {
    IAccessible* object = nullptr;
    if (AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&object)) != S_OK) {
        return {};
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const auto text = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*ask)(VARIANT, BSTR*)) {
        BSTR answer = nullptr;
        std::wstring result;
        if ((object->*ask)(self, &answer) == S_OK && answer) result = answer;
        SysFreeString(answer);
        return result;
    };
    Heard heard{text(&IAccessible::get_accName), text(&IAccessible::get_accValue),
                text(&IAccessible::get_accDescription)};
    VARIANT role{};
    if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4) heard.role = role.lVal;
    object->Release();
    return heard;
}

std::wstring DescriptionHeardFrom(HWND control) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return HeardFrom(control).description;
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

// How much ink a text holds, as a stroke's weight shows: its pixels at least half as dark as black on the background,
// counted across the columns from the text's first dark pixel to its last (beside them a group's frame may run,
// lighter than any text).
class InkCounter {
public:
    explicit InkCounter(COLORREF background) : background_(GreyOf(background)) {}
    static int GreyOf(COLORREF colour) {
        return (GetRValue(colour) * 30 + GetGValue(colour) * 59 + GetBValue(colour) * 11) / 100;
    }
    // The ink of the text within place, of which dc shows the colours.
    long long InkIn(HDC dc, RECT place) const {
        std::vector<int> greys;
        int first = place.right, last = place.left - 1;
        for (int y = place.top; y < place.bottom; ++y) {
            for (int x = place.left; x < place.right; ++x) {
                const COLORREF colour = GetPixel(dc, x, y);
                greys.push_back(colour == CLR_INVALID ? background_ : GreyOf(colour));
                if (greys.back() < 100) first = std::min(first, x), last = std::max(last, x);
            }
        }
        long long ink = 0;
        const int width = place.right - place.left;
        for (std::size_t i = 0; i < greys.size() && width > 0; ++i) {
            const int x = place.left + static_cast<int>(i % static_cast<std::size_t>(width));
            if (x >= first && x <= last && greys[i] < background_ / 2) ++ink;
        }
        return ink;
    }

private:
    int background_;
};

// A group's caption as the window draws it, against the same text in the same face at the same size drawn
// regular on the same pink: the design's bold caption has clearly more ink pixels (half as many again), in the face
// the window found and in each of the fallback faces this system has (some are drawn from bitmap strikes at small
// sizes), at any DPI.
TEST(WindowsWindow, GroupCaptionsAreBold) {
    constexpr COLORREF Pink = RGB(255, 192, 192);
    const InkCounter counter(Pink);
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    const UINT dpi = GetDpiForWindow(window.dialog);
    std::vector<std::wstring> faces{L""};  // the window's own font first
    for (const std::u16string_view& face : window_design::KaiFaces) {
        const window_design::FontDesign alone{window_design::KaiFont.englishName, {&face, 1}, 105, true, false};
        if (const auto found = converter_dialog::FirstFaceFound(alone); found.name == Wide(face)) {
            faces.push_back(found.name);
        }
    }
    const HWND group = window.Control(IDC_Frame1);
    const auto usual = reinterpret_cast<HFONT>(SendMessageW(group, WM_GETFONT, 0, 0));
    for (const std::wstring& face : faces) {
        SCOPED_TRACE(testing::Message() << "face " << Narrow(face) << " at " << dpi << " dpi");
        const HFONT made =
            face.empty() ? nullptr : converter_dialog::MakeFont(window_design::KaiFont, {face, GB2312_CHARSET}, dpi);
        SendMessageW(group, WM_SETFONT, reinterpret_cast<WPARAM>(made ? made : usual), FALSE);
        RedrawWindow(group, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        Pump(window.dialog);
        const std::wstring caption = TextOf(group);
        const TEXTMETRICW metrics = FontMetricsOf(group);
        RECT band{};
        GetClientRect(group, &band);
        band.bottom = std::min(band.bottom, static_cast<LONG>(metrics.tmHeight + 2));
        const HDC dc = GetDC(group);
        const long long shown = counter.InkIn(dc, band);
        ReleaseDC(group, dc);

        LOGFONTW regular{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(group, WM_GETFONT, 0, 0)), sizeof(regular), &regular);
        EXPECT_EQ(regular.lfWeight, FW_BOLD);
        regular.lfWeight = FW_NORMAL;
        const HFONT font = CreateFontIndirectW(&regular);
        const HDC screen = GetDC(nullptr);
        const HDC memory = CreateCompatibleDC(screen);
        const HBITMAP picture = CreateCompatibleBitmap(screen, band.right, band.bottom);
        ReleaseDC(nullptr, screen);
        const HGDIOBJ oldPicture = SelectObject(memory, picture);
        const HGDIOBJ oldFont = SelectObject(memory, font);
        const HBRUSH pink = CreateSolidBrush(Pink);
        FillRect(memory, &band, pink);
        DeleteObject(pink);
        SetBkMode(memory, TRANSPARENT);
        SetTextColor(memory, GetSysColor(COLOR_WINDOWTEXT));
        TextOutW(memory, 0, 0, caption.c_str(), static_cast<int>(caption.size()));
        const long long drawnRegular = counter.InkIn(memory, band);
        SelectObject(memory, oldFont);
        SelectObject(memory, oldPicture);
        DeleteObject(picture);
        DeleteObject(font);
        DeleteDC(memory);
        SendMessageW(group, WM_SETFONT, reinterpret_cast<WPARAM>(usual), FALSE);
        if (made) DeleteObject(made);

        ASSERT_GT(drawnRegular, 0);
        EXPECT_GE(shown * 100, drawnRegular * 150)
            << "the caption's ink " << shown << ", drawn regular " << drawnRegular;
    }
}

// The darkest grey (0 black, 255 white) of the pixels of a window inside a rectangle of its client area, as drawn
// now.
int DarkestGreyIn(HWND window, RECT place) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const HDC dc = GetDC(window);
    int darkest = 255;
    for (int y = place.top; y < place.bottom; ++y) {
        for (int x = place.left; x < place.right; ++x) {
            const COLORREF colour = GetPixel(dc, x, y);
            if (colour == CLR_INVALID) continue;
            darkest =
                std::min(darkest, (GetRValue(colour) * 30 + GetGValue(colour) * 59 + GetBValue(colour) * 11) / 100);
        }
    }
    ReleaseDC(window, dc);
    return darkest;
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

// ↓ and Enter in the open month list choose the month: the day list follows the month the box then shows.
TEST(WindowsWindow, AMonthChosenWithTheKeysInTheOpenListRebuildsTheDayList) {
    Window window;
    window.Open(std::chrono::year{2026} / 1 / 22);
    const HWND month = window.Control(IDC_Cbl_Month);
    window.ShowList(IDC_Cbl_Month);
    ASSERT_TRUE(SendMessageW(month, CB_GETDROPPEDSTATE, 0, 0));
    const Group lunarBefore = window.Lunar();
    window.Key(VK_DOWN);
    window.Key(VK_RETURN);
    EXPECT_FALSE(SendMessageW(month, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(window.Shown(IDC_Cbl_Month), u"2");
    EXPECT_EQ(window.Items(IDC_Cbl_day).size(), 28U);
    EXPECT_EQ(window.Shown(IDC_Cbl_day), u"22");
    EXPECT_EQ(window.Solar(), (Group{u"2026", u"2", u"22"}));
    EXPECT_EQ(window.Lunar(), lunarBefore);  // Enter in a box presses no button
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

// Both captions are drawn in the text colour, black, not grey as a disabled button's.
TEST(WindowsWindow, ButtonCaptionsAreDark) {
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    SetFocus(Window::EditOf(window.Control(IDC_Cbl_Year)));  // no focus frame on either button
    Pump(window.dialog);
    for (const int id : {IDC_Command1, IDC_Command2}) {
        RECT inside{};
        GetClientRect(window.Control(id), &inside);
        InflateRect(&inside, -4, -4);  // inside the border
        EXPECT_LE(DarkestGreyIn(window.Control(id), inside), 60) << id;
    }
}

// The lunar year 1899 is no item of the year list: the box draws it itself, as dark as a year of the list.
TEST(WindowsWindow, TheLunarYearOutsideTheListIsDrawn) {
    Window window;
    window.Open(std::chrono::year{1900} / 1 / 15);
    ASSERT_EQ(window.Shown(IDC_Combo1), u"1899");
    const HWND box = window.Control(IDC_Combo1);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(box, &info));
    const int outsideTheList = DarkestGreyIn(box, info.rcItem);
    window.Choose(IDC_Combo1, u"2014");
    SetFocus(window.Control(IDC_Command1));  // the field is drawn unselected, as before
    Pump(window.dialog);
    const int chosen = DarkestGreyIn(box, info.rcItem);
    EXPECT_LE(outsideTheList, 100);
    EXPECT_LE(std::abs(outsideTheList - chosen), 10) << outsideTheList << " against " << chosen;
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

// The tooltip's delay before a tip opens, and a margin past it by which the tip has opened if it was to.
UINT PastTheTipsDelay(HWND tips) {
    return static_cast<UINT>(SendMessageW(tips, TTM_GETDELAYTIME, TTDT_INITIAL, 0)) * 2 + 100;
}

// The pointer rests over a control until the window's tip would have opened there; gives whether it opened.
bool TipOpensOnRest(HWND dialog, HWND over) {
    const HWND tips = converter_dialog::TipControl(dialog);
    RestPointerOn(over);
    PumpPast(dialog, PastTheTipsDelay(tips));
    return IsWindowVisible(tips);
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
        EXPECT_FALSE(TipOpensOnRest(window.dialog, yearField));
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
        RestPointerOn(box);
        SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
        PumpPast(window.dialog, PastTheTipsDelay(tips));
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
        PumpPast(window.dialog, PastTheTipsDelay(tips));
        EXPECT_FALSE(IsWindowVisible(tips)) << point.x << ", " << point.y;
        SendMessageW(tips, TTM_POP, 0, 0);
    }
    EXPECT_TRUE(HoverUntilTipOpens(window.dialog, Window::EditOf(window.Control(IDC_Cbl_Year))));
}

// The program as a user starts it: its window, once shown; nullptr where none shows within the long wait.
HWND ProgramWindow(DWORD processId) {
    const ULONGLONG deadline = GetTickCount64() + LongWaitMilliseconds;
    while (GetTickCount64() < deadline) {
        std::pair<DWORD, HWND> search{processId, nullptr};
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto& [id, found] = *reinterpret_cast<std::pair<DWORD, HWND>*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                if (owner != id || !IsWindowVisible(window) || ClassOf(window) != L"#32770") return TRUE;
                found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.second) return search.second;
        Sleep(10);
    }
    return nullptr;
}

// Closing the window, with the close button (the system menu's close command, as Alt+F4 gives) or as the system
// asks a window to close, ends the program, and it ends well.
TEST(WindowsWindow, ClosingTheWindowEndsTheProgram) {
    const std::string path = LUNAR_CONVERTER_PROGRAM;  // the build's path: ASCII
    std::wstring program(path.begin(), path.end());
    if (program.starts_with(L"/")) {  // a path of the build machine, under Wine its drive Z:
        std::replace(program.begin(), program.end(), L'/', L'\\');
        program.insert(0, L"Z:");
    }
    for (const auto& [message, command] : {std::pair<UINT, WPARAM>{WM_SYSCOMMAND, SC_CLOSE}, {WM_CLOSE, 0}}) {
        SCOPED_TRACE(message);
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        std::wstring commandLine = L"\"" + program + L"\"";
        ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &startup, &process));
        const HWND shown = ProgramWindow(process.dwProcessId);
        EXPECT_TRUE(shown);
        if (shown) PostMessageW(shown, message, command, 0);
        const DWORD ended = WaitForSingleObject(process.hProcess, LongWaitMilliseconds);
        if (ended != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
        EXPECT_EQ(ended, static_cast<DWORD>(WAIT_OBJECT_0)) << "the program runs on without its window";
        DWORD exitCode = 1;
        GetExitCodeProcess(process.hProcess, &exitCode);
        EXPECT_EQ(exitCode, 0U);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

// With no face of the fallback order (a prefix without Chinese faces), the window's fonts are the faces asked for
// and have every digit, so the numbers show and the frames are whole; with one, the same holds for it.
TEST(WindowsWindow, DigitsShowWhateverFacesAreFound) {
    Window window;
    window.Open(std::chrono::year{2026} / 12 / 22);
    const auto faces = converter_dialog::FoundFontFaces(window.dialog);
    if (std::getenv("LUNAR_EXPECT_NO_CHINESE_FACE")) {
        const auto inOrder = [](const auto& order, const std::wstring& face) {
            return std::find(std::begin(order), std::end(order), Utf16(face)) != std::end(order);
        };
        EXPECT_FALSE(inOrder(window_design::SongFaces, faces.song))
            << "the prefix has a Chinese face: " << Narrow(faces.song);
        EXPECT_FALSE(inOrder(window_design::KaiFaces, faces.kai))
            << "the prefix has a Chinese face: " << Narrow(faces.kai);
    }
    for (const int id : {IDC_Cbl_Year, IDC_Combo1, IDC_Frame1, IDC_Command1}) {
        SCOPED_TRACE(id);
        const HWND control = window.Control(id);
        const std::wstring used = InFontOf(control, [](HDC dc) {
            wchar_t face[LF_FACESIZE] = {};
            GetTextFaceW(dc, LF_FACESIZE, face);
            return std::wstring(face);
        });
        const TEXTMETRICW metrics = FontMetricsOf(control);
        const std::array<WORD, 10> glyphs = InFontOf(control, [](HDC dc) {
            std::array<WORD, 10> found{};
            GetGlyphIndicesW(dc, L"0123456789", 10, found.data(), GGI_MARK_NONEXISTING_GLYPHS);
            return found;
        });
        EXPECT_EQ(std::count(std::begin(glyphs), std::end(glyphs), WORD{0xFFFF}), 0) << Narrow(used);
        // A line of the face fits a box's field, or its digits are drawn below the field and the frames' titles
        // cut the frames apart.
        RECT field{};
        GetClientRect(window.Control(IDC_Cbl_Year), &field);
        EXPECT_LE(metrics.tmHeight, field.bottom) << Narrow(used);
    }
    // And each box's widest text fits its text field whole: "2026", not "202".
    for (const auto& [box, id] : {std::pair{u"Cbl_Year", IDC_Cbl_Year},
                                  {u"Combo1", IDC_Combo1},
                                  {u"Combo2", IDC_Combo2},
                                  {u"Combo3", IDC_Combo3}}) {
        SCOPED_TRACE(id);
        const window_design::BoxDesign* widest = window_design::BoxNamed(box);
        ASSERT_NE(widest, nullptr);
        const HWND control = window.Control(id);
        const HWND edit = Window::EditOf(control);
        const bool editable = edit && edit != control;
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(control, &info);
        RECT room = info.rcItem;  // a choice-only box draws its text two pixels (at 96 dpi) into this
        room.left += MulDiv(2, static_cast<int>(GetDpiForWindow(window.dialog)), 96);
        if (editable) SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
        const std::wstring text = Wide(widest->widestText);
        const SIZE extent = InFontOf(control, [&](HDC dc) {
            SIZE size{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
            return size;
        });
        EXPECT_LE(extent.cx, room.right - room.left);
    }
}

TEST(WindowsWindow, IconIsTheProgramsOwn) {
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    EXPECT_TRUE(SendMessageW(window.dialog, WM_GETICON, ICON_SMALL, 0));
    EXPECT_TRUE(SendMessageW(window.dialog, WM_GETICON, ICON_BIG, 0));
}

// A long random session in the window, a fixed number of actions (400, or LUNAR_SESSION_ACTIONS): choices with the
// mouse, typing and pasting of any kind, key and wheel steps, both buttons, the message box closed when it opens.
// After every action the window stands, the lists hold their items, each box's list stands on the item its text
// names, and a conversion shows what the engine gives for the texts shown, or leaves the other group as it was.
// A seed gives the same actions on every machine, and so the same verdict; set LUNAR_SESSION_SEED to repeat another
// session; a failure names its seed and action. The session's time has a ceiling only as a safety net, far above
// what the slowest machine needs (under Wine on one loaded core a few hundred actions take about a minute).
class RandomSession {
public:
    explicit RandomSession(unsigned seed) : seed_(seed), random_(seed) {}

    void Run(int actions, std::chrono::seconds ceiling) {
        window_.Open(std::chrono::year{2014} / 10 / 24);
        const auto deadline = std::chrono::steady_clock::now() + ceiling;
        for (step_ = 0; step_ < actions && !::testing::Test::HasFailure(); ++step_) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ADD_FAILURE() << "the session reached its ceiling of " << ceiling.count() << " s after " << step_
                              << " of " << actions << " actions";
                break;
            }
            Act();
            if (!::testing::Test::HasFailure()) CheckInvariants();
        }
        std::printf(
            "seed %u: %d of %d actions; %d conversions to lunar and %d to solar changed the other group; %d message "
            "boxes closed\n",
            seed_, step_, actions, lunarConversions_, solarConversions_, messageBoxes_);
        if (::testing::Test::HasFailure()) return;
        // A session whose conversions all fail would check nothing.
        EXPECT_GT(lunarConversions_, 10) << Where();
        EXPECT_GT(solarConversions_, 10) << Where();
        EXPECT_GT(messageBoxes_, 0) << Where();
    }

private:
    static constexpr int Boxes[] = {IDC_Cbl_Year, IDC_Cbl_Month, IDC_Cbl_day, IDC_Combo1, IDC_Combo2, IDC_Combo3};
    static constexpr int EditableBoxes[] = {IDC_Cbl_Year, IDC_Cbl_Month, IDC_Cbl_day, IDC_Combo2};

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    template <typename T, std::size_t N>
    const T& Any(const T (&items)[N]) {
        return items[static_cast<std::size_t>(Uniform(0, static_cast<int>(N) - 1))];
    }

    std::string Where() const {
        return "seed " + std::to_string(seed_) + ", action " + std::to_string(step_) + " (" + action_ + ")";
    }

    std::u16string RandomText() {
        static constexpr std::u16string_view pieces[] = {
            u"0",          u"1",     u"2",         u"5",    u"9",    u"12",
            u"29",         u"30",    u"31",        u"05",   u"1899", u"1900",
            u"2014",       u"2100",  u"2101",      u"-",    u"+",    u" ",
            u"a",          u"x",     u"闰",        u"九",   u"十二", u"冬",
            u"腊",         u"初一",  u"三十",      u"２０", u"１２", u"99999999999999999999",
            u"4294967297", u"65537", u"\U0001F600"};
        std::u16string text;
        for (int i = Uniform(0, 3); i > 0; --i) text += Any(pieces);
        return text;
    }

    // A long text as a paste brings it: hundreds of characters, digits mostly.
    std::u16string LongText() {
        std::u16string text;
        const int length = Uniform(100, 2000);
        while (static_cast<int>(text.size()) < length) text += Uniform(0, 3) == 0 ? RandomText() : u"9";
        return text;
    }

    void ChooseAny(int id) {
        const HWND box = window_.Control(id);
        const int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
        if (count <= 0) return;
        // Day 30 often, for the months that have none: the message box.
        const int index = id == IDC_Combo3 && Uniform(0, 2) == 0 ? count - 1 : Uniform(0, count - 1);
        window_.Choose(id, window_.Item(id, index));
    }

    int Find(int id, std::u16string_view text) const {
        if (text.empty()) return -1;
        const auto index = SendMessageW(window_.Control(id), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(Wide(text).c_str()));
        // Windows' search ignores case; the items have none, and the found one must be the text itself.
        return index >= 0 && window_.Item(id, static_cast<int>(index)) == text ? static_cast<int>(index) : -1;
    }

    // A number box's text as the window reads it for its list: at most nine ASCII digits.
    static std::optional<int> Digits(std::u16string_view text) {
        if (text.empty() || text.size() > 9) return std::nullopt;
        int value = 0;
        for (const char16_t c : text) {
            if (c < u'0' || c > u'9') return std::nullopt;
            value = value * 10 + (c - u'0');
        }
        return value;
    }

    void Act() {
        const int id = Any(Boxes);
        switch (Uniform(0, 14)) {
            case 0:
            case 1:
                action_ = "choose";
                ChooseAny(Uniform(0, 2) == 0 ? IDC_Combo3 : id);  // the lunar day often, for day 30
                break;
            case 2:
            case 3: {
                action_ = "type";
                window_.Type(Any(EditableBoxes), RandomText());
                break;
            }
            case 4:
                action_ = "paste a long text";
                window_.Paste(Any(EditableBoxes), LongText());
                break;
            case 5:
            case 6: {
                action_ = "key step";
                const HWND box = window_.Control(id);
                const HWND edit = Window::EditOf(box);
                SetFocus(edit && edit != box ? edit : box);
                static constexpr UINT keys[] = {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT};
                window_.Key(Any(keys));
                break;
            }
            case 7:
            case 8: {
                action_ = "wheel step";
                const HWND box = window_.Control(id);
                const HWND edit = Window::EditOf(box);
                const HWND over = edit && edit != box && Uniform(0, 1) == 0 ? edit : box;
                window_.TurnWheel(over, Uniform(-3, 3) * WHEEL_DELTA);
                break;
            }
            case 9:
            case 10:
            case 11:
                action_ = "solar to lunar";
                PressSolarToLunar();
                break;
            default:
                action_ = "lunar to solar";
                PressLunarToSolar();
                break;
        }
    }

    // With the mouse, or with Enter or Space on the focused button.
    void Press(int button) {
        if (Uniform(0, 3) > 0) return window_.Click(button);
        SetFocus(window_.Control(button));
        window_.Key(Uniform(0, 1) == 0 ? VK_RETURN : VK_SPACE);
    }

    void PressSolarToLunar() {
        const Group solar = window_.Solar(), lunarBefore = window_.Lunar();
        const std::u16string lunarDate =
            lunar_calendar::SolarToLunar(solar.year + u' ' + solar.month + u' ' + solar.day);
        Press(IDC_Command2);
        const Group lunar = window_.Lunar();
        EXPECT_EQ(window_.Solar(), solar) << Where();
        if (lunarDate.empty()) {
            EXPECT_EQ(lunar, lunarBefore) << Where();
            return;
        }
        // "2014闰九月初一": the year, the month part before 月 and the day name.
        const std::size_t monthEnd = lunarDate.find(u'月');
        ASSERT_NE(monthEnd, std::u16string::npos) << Where();
        const Group expected{lunarDate.substr(0, 4), lunarDate.substr(4, monthEnd - 4), lunarDate.substr(monthEnd + 1)};
        EXPECT_EQ(lunar, expected) << Where();
        if (lunar != lunarBefore) ++lunarConversions_;
    }

    void PressLunarToSolar() {
        const Group solarBefore = window_.Solar(), lunar = window_.Lunar();
        const std::u16string& monthText = lunar.month;
        const bool leap = monthText.starts_with(u"闰");
        const int named = monthText.empty() ? -1 : Find(IDC_Combo2, monthText.substr(monthText.size() - 1));
        const int month = (named >= 0 ? named : converter_dialog::CurrentItem(window_.dialog, IDC_Combo2)) + 1;
        const int day = Find(IDC_Combo3, lunar.day) + 1;
        int year = 0;
        for (const char16_t c : lunar.year)
            year = c >= u'0' && c <= u'9' && year < 10000 ? year * 10 + (c - u'0') : 99999;
        int refusals = 0;
        const std::u16string solarDate =
            year <= 9999 ? lunar_calendar::LunarToSolar(
                               static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                               static_cast<std::int16_t>(day), leap, [&](std::u16string_view) { ++refusals; })
                         : std::u16string();
        const std::size_t boxesBefore = MessageBoxes::seen.size();
        Press(IDC_Command1);
        const std::size_t boxes = MessageBoxes::seen.size() - boxesBefore;
        messageBoxes_ += static_cast<int>(boxes);
        EXPECT_EQ(boxes, static_cast<std::size_t>(refusals)) << Where();
        const Group solar = window_.Solar(), lunarAfter = window_.Lunar();
        EXPECT_EQ(lunarAfter.year, lunar.year) << Where();
        EXPECT_EQ(lunarAfter.day, lunar.day) << Where();
        if (solarDate.empty()) {
            EXPECT_EQ(solar, solarBefore) << Where();
            return;
        }
        // "2014/10/5": the year, the month as its item, the day in two digits.
        const std::size_t first = solarDate.find(u'/'), second = solarDate.rfind(u'/');
        std::u16string dayText = solarDate.substr(second + 1);
        if (dayText.size() < 2) dayText = std::u16string(1, u'0') + dayText;
        const Group expected{solarDate.substr(0, first), solarDate.substr(first + 1, second - first - 1), dayText};
        EXPECT_EQ(solar, expected) << Where();
        if (named >= 0) {
            std::u16string month = leap ? std::u16string(1, u'闰') : std::u16string();
            month += window_.Item(IDC_Combo2, named);
            EXPECT_EQ(lunarAfter.month, month) << Where();
        }
        if (solar != solarBefore) ++solarConversions_;
    }

    void CheckInvariants() {
        ASSERT_TRUE(IsWindow(window_.dialog)) << Where();
        // No message box is left open.
        bool boxOpen = false;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND other, LPARAM open) -> BOOL {
                if (ClassOf(other) == L"#32770" && GetWindow(other, GW_OWNER) == MessageBoxes::owner &&
                    IsWindowVisible(other))
                    *reinterpret_cast<bool*>(open) = true;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&boxOpen));
        EXPECT_FALSE(boxOpen) << Where();

        // Reading every item is slow under Wine: the whole lists every 20 actions, and their lengths always.
        const auto count = [this](int id) { return SendMessageW(window_.Control(id), CB_GETCOUNT, 0, 0); };
        EXPECT_EQ(count(IDC_Cbl_Year), 201) << Where();
        EXPECT_EQ(count(IDC_Combo1), 201) << Where();
        EXPECT_EQ(count(IDC_Cbl_Month), 12) << Where();
        EXPECT_EQ(count(IDC_Combo2), 12) << Where();
        EXPECT_EQ(count(IDC_Combo3), 30) << Where();
        const auto days = count(IDC_Cbl_day);
        EXPECT_TRUE(days == 0 || (days >= 28 && days <= 31)) << Where() << ": " << days << " days";
        if (step_ % 20 == 0) CheckWholeLists();

        // The item a box shows is its current item.
        for (const int id : Boxes) {
            const std::u16string shown = window_.Shown(id);
            const int current = static_cast<int>(SendMessageW(window_.Control(id), CB_GETCURSEL, 0, 0));
            int named = -1;
            if (id == IDC_Combo1 || id == IDC_Combo3) {
                named = Find(id, shown);
                EXPECT_TRUE(current >= 0 ? window_.Item(id, current) == shown : named < 0) << Where() << ", box " << id;
            } else if (id == IDC_Combo2) {
                named = Find(id, shown.starts_with(u"闰") ? shown.substr(1) : shown);
            } else if (const auto value = Digits(shown)) {
                named = Find(id, window_test_text::Number(*value));
            }
            if (named >= 0) {
                EXPECT_EQ(current, named) << Where() << ", box " << id << " shows " << Wide(shown).size() << " units";
            }
        }
    }

    void CheckWholeLists() {
        EXPECT_EQ(window_.Items(IDC_Cbl_Year), window_cases::YearItems()) << Where();
        EXPECT_EQ(window_.Items(IDC_Combo1), window_cases::YearItems()) << Where();
        EXPECT_EQ(window_.Items(IDC_Cbl_Month), window_cases::SolarMonthItems()) << Where();
        EXPECT_EQ(window_.Items(IDC_Combo2), window_cases::LunarMonthItems()) << Where();
        EXPECT_EQ(window_.Items(IDC_Combo3), window_cases::LunarDayItems()) << Where();
        const auto solarDays = window_.Items(IDC_Cbl_day);
        EXPECT_TRUE(solarDays.empty() || solarDays == window_test_text::Numbers(1, static_cast<int>(solarDays.size())))
            << Where();
    }

    unsigned seed_;
    std::mt19937 random_;
    Window window_;
    int step_ = 0;
    std::string action_;
    int lunarConversions_ = 0, solarConversions_ = 0, messageBoxes_ = 0;
};

TEST(WindowsWindowSession, RandomActionsKeepTheWindowTrue) {
    lunar_calendar::FillCalendarTables();
    const char* seedText = std::getenv("LUNAR_SESSION_SEED");
    const char* actionsText = std::getenv("LUNAR_SESSION_ACTIONS");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261222U;
    const int actions = actionsText ? std::clamp(std::atoi(actionsText), 1, 1000000) : 400;
    // CTest's timeout for the session stands above this ceiling, so that a session cut short says how far it got.
    RandomSession(seed).Run(actions, std::chrono::minutes(20));
}

}  // namespace
