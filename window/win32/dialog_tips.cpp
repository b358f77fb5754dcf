#include "dialog_tips.h"

#include <windowsx.h>

#include <algorithm>
#include <iterator>

#include "design_controls.h"
#include "windows_text.h"

namespace converter_dialog {

namespace {

// The identifier of the control a tool stands for: a group, or a box (the text field inside one stands for it).
int ToolControlId(const Dialog& dialog, UINT flags, UINT_PTR toolId) {
    if (!(flags & TTF_IDISHWND)) return static_cast<int>(toolId);
    HWND control = reinterpret_cast<HWND>(toolId);
    if (GetParent(control) != dialog.window) control = GetParent(control);
    return GetDlgCtrlID(control);
}

// A click in a box's list, which closes it: told to the dialog while the list handles it.
LRESULT CALLBACK NoteClickInList(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR data) noexcept {
    if (message == WM_NCDESTROY) RemoveWindowSubclass(list, NoteClickInList, 0);
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONUP) return DefSubclassProc(list, message, wParam, lParam);
    auto& dialog = *reinterpret_cast<Dialog*>(data);
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(list, &at);
    dialog.clickInList = at;
    const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
    dialog.clickInList.reset();
    return result;
}

}  // namespace

std::u16string TipOf(const Dialog& dialog, int id) {
    const auto group = GroupOf(id);
    if (!group) return {};
    return *group == window_design::Group::Solar ? dialog.form->SolarGroupTip() : dialog.form->LunarGroupTip();
}

void AddTips(Dialog& dialog, HINSTANCE instance) {
    dialog.tips =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog.window, nullptr, instance, nullptr);
    if (!dialog.tips) return;
    const auto add = [&](UINT flags, UINT_PTR id, RECT place) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = flags | TTF_SUBCLASS;
        tool.hwnd = dialog.window;
        tool.uId = id;
        tool.rect = place;
        tool.hinst = instance;
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(dialog.tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    };
    for (const DesignControl& group : GroupControls) add(0, static_cast<UINT_PTR>(group.id), RECT{});
    for (const DesignControl& designBox : BoxControls) {
        const HWND box = GetDlgItem(dialog.window, designBox.id);
        add(TTF_IDISHWND, reinterpret_cast<UINT_PTR>(box), RECT{});
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (GetComboBoxInfo(box, &info) && info.hwndItem && info.hwndItem != box) {
            add(TTF_IDISHWND, reinterpret_cast<UINT_PTR>(info.hwndItem), RECT{});
        }
        if (info.hwndList) SetWindowSubclass(info.hwndList, NoteClickInList, 0, reinterpret_cast<DWORD_PTR>(&dialog));
    }
}

void PlaceTips(const Dialog& dialog) {
    if (!dialog.tips) return;
    SendMessageW(dialog.tips, WM_SETFONT, reinterpret_cast<WPARAM>(dialog.songFont), TRUE);
    // A tooltip breaks its text at line breaks only once it has a maximum width; this one is far wider than any line
    // of the tips, so they break there and nowhere else.
    SendMessageW(dialog.tips, TTM_SETMAXTIPWIDTH, 0, Scaled(400, dialog.dpi));
    for (const DesignControl& group : GroupControls) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = dialog.window;
        tool.uId = static_cast<UINT_PTR>(group.id);
        GetWindowRect(GetDlgItem(dialog.window, group.id), &tool.rect);
        MapWindowPoints(nullptr, dialog.window, reinterpret_cast<POINT*>(&tool.rect), 2);
        SendMessageW(dialog.tips, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void FillTip(Dialog& dialog, NMTTDISPINFOW& request) {
    // No tip over an open list, also none that was on its way when the list dropped (the pointer rested on the box
    // just before the click that opened it): with no text it does not open.
    const bool listDropped = std::any_of(std::begin(BoxControls), std::end(BoxControls), [&](const DesignControl& box) {
        return SendDlgItemMessageW(dialog.window, box.id, CB_GETDROPPEDSTATE, 0, 0) != 0;
    });
    POINT pointer{};
    if (dialog.listClosedAt && GetCursorPos(&pointer) &&
        (pointer.x != dialog.listClosedAt->x || pointer.y != dialog.listClosedAt->y)) {
        dialog.listClosedAt.reset();
    }
    dialog.tipText = listDropped || dialog.listClosedAt
                         ? std::wstring()
                         : windows_text::Wide(TipOf(dialog, ToolControlId(dialog, request.uFlags, request.hdr.idFrom)));
    request.lpszText = dialog.tipText.data();
}

void RefreshOpenTip(Dialog& dialog) {
    if (!dialog.tips || !IsWindowVisible(dialog.tips)) return;
    wchar_t text[80] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.lpszText = text;
    if (!SendMessageW(dialog.tips, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) return;
    if (TipOf(dialog, ToolControlId(dialog, tool.uFlags, tool.uId)).empty()) {
        SendMessageW(dialog.tips, TTM_POP, 0, 0);
        return;
    }
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(dialog.tips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ListDroppedDown(const Dialog& dialog) {
    if (dialog.tips) SendMessageW(dialog.tips, TTM_POP, 0, 0);
}

void ListClosed(Dialog& dialog, HWND box) {
    if (!dialog.clickInList) return;
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    RECT list{};
    if (!GetComboBoxInfo(box, &info) || !GetWindowRect(info.hwndList, &list) || !PtInRect(&list, *dialog.clickInList)) {
        return;
    }
    dialog.listClosedAt = dialog.clickInList;
    if (dialog.tips) SendMessageW(dialog.tips, TTM_POP, 0, 0);
}

}  // namespace converter_dialog
