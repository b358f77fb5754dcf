#include "box_steps.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "converter_form.h"
#include "design_controls.h"
#include "dialog_state.h"
#include "dialog_tips.h"
#include "screen_reader_events.h"
#include "win32_form_box.h"
#include "window_design.h"
#include "window_subclass.h"

namespace converter_dialog {

namespace {

// Over an open list the wheel scrolls the list by the system's wheel lines and chooses nothing, as Windows' own
// lists do; Wine's boxes would step the choice instead, behind the form's back.
void ScrollOpenList(HWND box, int notches) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (notches == 0 || !GetComboBoxInfo(box, &info) || !info.hwndList) return;
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    const int step = static_cast<int>(std::min<UINT>(lines, window_design::VisibleListItems));
    const int count = static_cast<int>(SendMessageW(info.hwndList, LB_GETCOUNT, 0, 0));
    const int top = static_cast<int>(SendMessageW(info.hwndList, LB_GETTOPINDEX, 0, 0));
    if (count <= 0 || top < 0) return;
    SendMessageW(info.hwndList, LB_SETTOPINDEX, static_cast<WPARAM>(std::clamp(top - notches * step, 0, count - 1)), 0);
}

// The whole notches turned over the box, this message's with the parts turned before over the same box.
int WholeNotches(WheelState& wheel, HWND control, WPARAM wParam) {
    if (wheel.box != control) wheel.part = 0;
    wheel.box = control;
    const int turned = wheel.part + GET_WHEEL_DELTA_WPARAM(wParam);
    wheel.part = turned % WHEEL_DELTA;
    return turned / WHEEL_DELTA;
}

// A step by the form's rule; the open tip follows the box, and screen readers hear its new value.
void StepBy(Dialog& dialog, Win32FormBox& box, int steps) {
    if (!dialog.form->StepItems(box, steps)) return;
    RefreshOpenTip(dialog);
    TellValueChanged(box.Handle());
}

void TurnWheel(Dialog& dialog, HWND control, Win32FormBox& box, WPARAM wParam) {
    const int notches = WholeNotches(dialog.wheel, control, wParam);
    if (SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0)) {
        ScrollOpenList(control, notches);
        return;
    }
    StepBy(dialog, box, -notches);  // a notch away from the user goes up the list
}

// A character typed into an open choice-only list: the list's selection goes to the first item that the characters
// typed so far begin. Gives whether the character was taken.
bool TypeIntoOpenList(TypeAheadState& typeAhead, HWND control, wchar_t character) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (character < L' ' || !GetComboBoxInfo(control, &info) || !info.hwndList) return false;  // Enter, Escape: keys
    const DWORD now = GetTickCount();
    // The typed characters are bounded: a held key types on, and no item is that long.
    if (typeAhead.box != control || now - typeAhead.at > GetDoubleClickTime() || typeAhead.typed.size() >= 32) {
        typeAhead.typed.clear();
    }
    typeAhead.box = control;
    typeAhead.at = now;
    typeAhead.typed += character;
    const int count = static_cast<int>(SendMessageW(info.hwndList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const auto length = SendMessageW(info.hwndList, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length == LB_ERR || static_cast<std::size_t>(length) < typeAhead.typed.size()) continue;
        std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(info.hwndList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
        if (!item.starts_with(typeAhead.typed)) continue;
        SendMessageW(info.hwndList, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        break;
    }
    return true;  // a prefix that begins no item leaves the selection where it was
}

// What the subclass takes of a box's messages: gives whether it handled the message.
bool HandleStep(Dialog& dialog, HWND control, Win32FormBox& box, UINT message, WPARAM wParam) {
    const bool dropped = SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0) != 0;
    switch (message) {
        case WM_MOUSEWHEEL:
            TurnWheel(dialog, control, box, wParam);
            return true;
        case WM_KEYDOWN:
            if (dropped || (wParam != VK_UP && wParam != VK_DOWN)) return false;
            StepBy(dialog, box, wParam == VK_DOWN ? 1 : -1);
            return true;
        case WM_CHAR:
            return dropped && !box.Editable() &&
                   TypeIntoOpenList(dialog.typeAhead, control, static_cast<wchar_t>(wParam));
        default:
            return false;
    }
}

// Windows calls a box's subclass for every message to the box: no exception may pass back to it.
LRESULT CALLBACK StepByKeysAndWheel(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR data) noexcept {
    if (message == WM_NCDESTROY) window_subclass::Remove(window, StepByKeysAndWheel, 0);
    if (message != WM_MOUSEWHEEL && message != WM_KEYDOWN && message != WM_CHAR) {
        return window_subclass::Next(window, message, wParam, lParam);
    }
    auto& dialog = *reinterpret_cast<Dialog*>(data);
    const HWND control = GetParent(window) == dialog.window ? window : GetParent(window);
    Win32FormBox* box = dialog.BoxOf(control);
    try {
        if (box && HandleStep(dialog, control, *box, message, wParam)) return 0;
    } catch (...) {
        return 0;
    }
    return window_subclass::Next(window, message, wParam, lParam);
}

}  // namespace

void StepBoxesByKeysAndWheel(Dialog& dialog) {
    for (const DesignControl& designBox : BoxControls) {
        const HWND control = GetDlgItem(dialog.window, designBox.id);
        window_subclass::Add(control, StepByKeysAndWheel, 0, reinterpret_cast<DWORD_PTR>(&dialog));
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (GetComboBoxInfo(control, &info) && info.hwndItem && info.hwndItem != control) {
            window_subclass::Add(info.hwndItem, StepByKeysAndWheel, 0, reinterpret_cast<DWORD_PTR>(&dialog));
        }
    }
}

void ForgetTyped(TypeAheadState& typeAhead) {
    typeAhead.typed.clear();
}

}  // namespace converter_dialog
