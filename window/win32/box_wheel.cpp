#include "box_wheel.h"

#include <commctrl.h>

#include <algorithm>

#include "design_controls.h"
#include "dialog_tips.h"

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
int WholeNotches(Dialog& dialog, HWND control, WPARAM wParam) {
    if (dialog.wheelBox != control) dialog.wheelPart = 0;
    dialog.wheelBox = control;
    const int turned = dialog.wheelPart + GET_WHEEL_DELTA_WPARAM(wParam);
    dialog.wheelPart = turned % WHEEL_DELTA;
    return turned / WHEEL_DELTA;
}

void Step(Dialog& dialog, HWND control, Win32FormBox& box, WPARAM wParam) {
    const int notches = WholeNotches(dialog, control, wParam);
    if (SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0)) {
        ScrollOpenList(control, notches);
        return;
    }
    const int count = box.ItemCount();
    if (notches == 0 || count == 0) return;  // an empty list (a day list of no month) has nothing to step to
    const int index = std::clamp(box.CurrentIndex() - notches, 0, count - 1);
    if (index == box.CurrentIndex()) return;
    box.SelectItem(index);
    RunMonthClick(dialog, box);
    RefreshOpenTip(dialog);
}

// Windows calls a box's subclass for every message to the box: no exception may pass back to it.
LRESULT CALLBACK StepOnWheel(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR data) noexcept {
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, StepOnWheel, 0);
    if (message != WM_MOUSEWHEEL) return DefSubclassProc(window, message, wParam, lParam);
    auto& dialog = *reinterpret_cast<Dialog*>(data);
    const HWND control = GetParent(window) == dialog.window ? window : GetParent(window);
    Win32FormBox* box = dialog.BoxOf(control);
    if (!box) return DefSubclassProc(window, message, wParam, lParam);
    try {
        Step(dialog, control, *box, wParam);
    } catch (...) {
    }
    return 0;
}

}  // namespace

void StepBoxesOnWheel(Dialog& dialog) {
    for (const DesignControl& designBox : BoxControls) {
        const HWND control = GetDlgItem(dialog.window, designBox.id);
        SetWindowSubclass(control, StepOnWheel, 0, reinterpret_cast<DWORD_PTR>(&dialog));
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (GetComboBoxInfo(control, &info) && info.hwndItem && info.hwndItem != control) {
            SetWindowSubclass(info.hwndItem, StepOnWheel, 0, reinterpret_cast<DWORD_PTR>(&dialog));
        }
    }
}

}  // namespace converter_dialog
