// What the Windows window's tests drive it with: the window itself, opened for real and driven through the messages
// a user's actions produce (a choice in a list, typed characters, a button pressed with the mouse, Space, Enter and
// Tab through the dialog keys), the message boxes it opens closed and remembered, and waits for what it does.
#pragma once

// windows.h first: the other Windows headers build on it.
#include <windows.h>
// clang-format off
#include <commctrl.h>
#include <oleacc.h>
// clang-format on
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "converter_dialog.h"
#include "converter_form.h"
#include "lunar_calendar.h"
#include "resource.h"
#include "window_cases.h"
#include "windows_text.h"

// Shared by every test file of the Windows window; one home, so that a message box closed by the window's timer is
// the same one the tests read.
namespace windows_window_harness {

using window_cases::Group;

using windows_text::Utf16;
using windows_text::Wide;
constexpr auto TextOf = windows_text::WindowText;

// A text for a failure's message, in UTF-8.
std::string Narrow(const std::wstring& text);

std::wstring ClassOf(HWND window);

// Hands every waiting message to the window as the program's loop does, the dialog keys first.
void Pump(HWND dialog);

// How long a wait for something the window does may take before it counts as never: far above what a slow, loaded
// machine with a cold Wine prefix needs, so that only a window that never does it fails.
inline constexpr DWORD LongWaitMilliseconds = 60000;

// Pumps the window's messages until the condition holds, sleeping between messages; gives whether it came to hold
// within the long wait.
bool PumpUntil(HWND dialog, const std::function<bool()>& condition);

// Puts the pointer in the screen's top left corner, away from every window, and waits until the display itself
// reports it there; gives whether it came there within the long wait.
bool PutPointerInTheCorner();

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
TEXTMETRICW FontMetricsOf(HWND window);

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
    // What a test does to each box as it finds it, before it is measured; nothing where empty.
    static inline std::function<void(HWND)> beforeMeasuring;

    static void CALLBACK Close(HWND, UINT, UINT_PTR, DWORD);
};

// What a tip shows when it opens over a control, and what a screen reader hears as the control's description.
std::wstring TipOpenedOver(HWND dialog, HWND control);
std::wstring DescriptionHeardFrom(HWND control);

// What a screen reader asks of a control's accessible object.
struct Heard {
    std::wstring name, value, description;
    LONG role = 0;
};

Heard HeardFrom(HWND control);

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
        ASSERT_TRUE(PutPointerInTheCorner()) << "the pointer never came to the screen's corner";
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

}  // namespace windows_window_harness
