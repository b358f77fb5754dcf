#include "dialog_tips.h"

#include <windowsx.h>

#include <algorithm>
#include <iterator>

#include "converter_form.h"
#include "design_controls.h"
#include "dialog_state.h"
#include "dialog_units.h"
#include "window_design.h"
#include "window_subclass.h"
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
    if (message == WM_NCDESTROY) window_subclass::Remove(list, NoteClickInList, 0);
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONUP)
        return window_subclass::Next(list, message, wParam, lParam);
    auto& tips = *reinterpret_cast<TipState*>(data);
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(list, &at);
    tips.clickInList = at;
    const LRESULT result = window_subclass::Next(list, message, wParam, lParam);
    tips.clickInList.reset();
    return result;
}

// The mouse over a tool's window, told to the tooltip, as the tooltip's own subclass (TTF_SUBCLASS) would tell it:
// that one is the common controls', whose every message reads the Wine server.
LRESULT CALLBACK RelayMouseToTip(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR data) noexcept {
    if (message == WM_NCDESTROY) window_subclass::Remove(window, RelayMouseToTip, 0);
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: {
            const HWND tip = reinterpret_cast<const TipState*>(data)->control;
            MSG relayed{};
            relayed.hwnd = window;
            relayed.message = message;
            relayed.wParam = wParam;
            relayed.lParam = lParam;
            if (tip) SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
            break;
        }
        default:
            break;
    }
    return window_subclass::Next(window, message, wParam, lParam);
}

}  // namespace

std::u16string TipOf(const Dialog& dialog, int id) {
    const auto group = GroupOf(id);
    if (!group) return {};
    return *group == window_design::Group::Solar ? dialog.form->SolarGroupTip() : dialog.form->LunarGroupTip();
}

void AddTips(Dialog& dialog, HINSTANCE instance) {
    dialog.tips.control =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog.window, nullptr, instance, nullptr);
    if (!dialog.tips.control) return;
    const auto add = [&](UINT flags, UINT_PTR id, RECT place) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = flags;
        tool.hwnd = dialog.window;
        tool.uId = id;
        tool.rect = place;
        tool.hinst = instance;
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(dialog.tips.control, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    };
    const auto relay = [&](HWND window) {
        window_subclass::Add(window, RelayMouseToTip, 0, reinterpret_cast<DWORD_PTR>(&dialog.tips));
    };
    for (const DesignControl& group : GroupControls) add(0, static_cast<UINT_PTR>(group.id), RECT{});
    relay(dialog.window);  // the groups' tools are places in the dialog
    for (const DesignControl& designBox : BoxControls) {
        const HWND box = GetDlgItem(dialog.window, designBox.id);
        add(TTF_IDISHWND, reinterpret_cast<UINT_PTR>(box), RECT{});
        relay(box);
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (GetComboBoxInfo(box, &info) && info.hwndItem && info.hwndItem != box) {
            add(TTF_IDISHWND, reinterpret_cast<UINT_PTR>(info.hwndItem), RECT{});
            relay(info.hwndItem);
        }
        if (info.hwndList)
            window_subclass::Add(info.hwndList, NoteClickInList, 0, reinterpret_cast<DWORD_PTR>(&dialog.tips));
    }
}

void PlaceTips(const Dialog& dialog) {
    if (!dialog.tips.control) return;
    SendMessageW(dialog.tips.control, WM_SETFONT, reinterpret_cast<WPARAM>(dialog.fonts.song), TRUE);
    // A tooltip breaks its text at line breaks only once it has a maximum width; this one is far wider than any line
    // of the tips, so they break there and nowhere else.
    SendMessageW(dialog.tips.control, TTM_SETMAXTIPWIDTH, 0, Scaled(400, dialog.layout.dpi));
    for (const DesignControl& group : GroupControls) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = dialog.window;
        tool.uId = static_cast<UINT_PTR>(group.id);
        GetWindowRect(GetDlgItem(dialog.window, group.id), &tool.rect);
        MapWindowPoints(nullptr, dialog.window, reinterpret_cast<POINT*>(&tool.rect), 2);
        SendMessageW(dialog.tips.control, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void FillTip(Dialog& dialog, NMTTDISPINFOW& request) {
    // No tip over an open list, also none that was on its way when the list dropped (the pointer rested on the box
    // just before the click that opened it): with no text it does not open.
    const bool listDropped = std::any_of(std::begin(BoxControls), std::end(BoxControls), [&](const DesignControl& box) {
        return SendDlgItemMessageW(dialog.window, box.id, CB_GETDROPPEDSTATE, 0, 0) != 0;
    });
    POINT pointer{};
    if (dialog.tips.listClosedAt && GetCursorPos(&pointer) &&
        (pointer.x != dialog.tips.listClosedAt->x || pointer.y != dialog.tips.listClosedAt->y)) {
        dialog.tips.listClosedAt.reset();
    }
    dialog.tips.text =
        listDropped || dialog.tips.listClosedAt
            ? std::wstring()
            : windows_text::Wide(TipOf(dialog, ToolControlId(dialog, request.uFlags, request.hdr.idFrom)));
    request.lpszText = dialog.tips.text.data();
}

void RefreshOpenTip(Dialog& dialog) {
    if (!dialog.tips.control || !IsWindowVisible(dialog.tips.control)) return;
    wchar_t text[80] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.lpszText = text;
    if (!SendMessageW(dialog.tips.control, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) return;
    if (TipOf(dialog, ToolControlId(dialog, tool.uFlags, tool.uId)).empty()) {
        SendMessageW(dialog.tips.control, TTM_POP, 0, 0);
        return;
    }
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(dialog.tips.control, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ListDroppedDown(const TipState& tips) {
    if (tips.control) SendMessageW(tips.control, TTM_POP, 0, 0);
}

void ListClosed(TipState& tips, HWND box) {
    if (!tips.clickInList) return;
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    RECT list{};
    if (!GetComboBoxInfo(box, &info) || !GetWindowRect(info.hwndList, &list) || !PtInRect(&list, *tips.clickInList)) {
        return;
    }
    tips.listClosedAt = tips.clickInList;
    if (tips.control) SendMessageW(tips.control, TTM_POP, 0, 0);
}

}  // namespace converter_dialog
