#include "message_box.h"

#include <algorithm>
#include <string>

#include "dialog_state.h"
#include "window_design.h"
#include "windows_text.h"

namespace converter_dialog {

namespace {

using windows_text::Wide;
using windows_text::WindowText;

// The box's one button reads 确定, and its text and button are in the window's Song face (the system's message
// face may have no Chinese at all): a hook dresses the box as it opens.
HHOOK messageBoxHook = nullptr;
HFONT messageBoxFont = nullptr;

// How wide the box must be for its whole caption in the system's caption face: the parts of the frame beside its
// title bar, and in the title bar the caption, the close button and a margin.
int WidthForCaption(HWND box) {
    const UINT dpi = GetDpiForWindow(box);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    TITLEBARINFO titleBar{};
    titleBar.cbSize = sizeof(titleBar);
    RECT frame{};
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi) ||
        !GetTitleBarInfo(box, &titleBar) || !GetWindowRect(box, &frame)) {
        return 0;
    }
    const HFONT captionFont = CreateFontIndirectW(&metrics.lfCaptionFont);
    const std::wstring caption = WindowText(box);
    SIZE extent{};
    const HDC dc = GetDC(box);
    const HGDIOBJ old = SelectObject(dc, captionFont);
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    DeleteObject(captionFont);
    const int besideTitleBar = (frame.right - frame.left) - (titleBar.rcTitleBar.right - titleBar.rcTitleBar.left);
    return besideTitleBar + extent.cx + GetSystemMetricsForDpi(SM_CXSIZE, dpi) + Scaled(8, dpi);
}

// The box was laid out for the system's face and sized to its text and button: in the Song face its text may need
// more room, and its caption may need more than both; the box gets what they lack.
void FitMessageBoxToText(HWND box) {
    HWND text = nullptr, button = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        const bool shown = GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE;
        if (lstrcmpiW(className, L"Button") == 0 && shown) button = child;
        if (lstrcmpiW(className, L"Static") == 0 && GetWindowTextLengthW(child) > 0) text = child;
    }
    if (!text || !button) return;
    const std::wstring message = WindowText(text);
    RECT needed{};
    const HDC dc = GetDC(text);
    const auto textFont = reinterpret_cast<HGDIOBJ>(SendMessageW(text, WM_GETFONT, 0, 0));
    const HGDIOBJ old = SelectObject(dc, textFont ? textFont : GetStockObject(DEFAULT_GUI_FONT));
    DrawTextW(dc, message.c_str(), static_cast<int>(message.size()), &needed, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(text, dc);
    RECT place{};
    GetWindowRect(text, &place);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
    const int textLacking = (needed.right - needed.left) - (place.right - place.left);
    if (textLacking > 0) {
        SetWindowPos(text, nullptr, 0, 0, place.right - place.left + textLacking, place.bottom - place.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT frame{}, client{}, buttonPlace{};
    GetWindowRect(box, &frame);
    GetClientRect(box, &client);
    const int lacking = std::max({textLacking, WidthForCaption(box) - static_cast<int>(frame.right - frame.left), 0});
    if (lacking == 0) return;
    SetWindowPos(box, nullptr, frame.left - lacking / 2, frame.top, frame.right - frame.left + lacking,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(button, &buttonPlace);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&buttonPlace), 2);
    const int clientWidth = client.right + lacking;
    SetWindowPos(button, nullptr, (clientWidth - (buttonPlace.right - buttonPlace.left)) / 2, buttonPlace.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Windows calls the hook from inside MessageBoxW: no exception may pass back through it. A box that cannot be
// dressed opens as Windows made it.
LRESULT CALLBACK DressMessageBox(int code, WPARAM wParam, LPARAM lParam) noexcept {
    if (code != HCBT_ACTIVATE) return CallNextHookEx(messageBoxHook, code, wParam, lParam);
    try {
        const auto box = reinterpret_cast<HWND>(wParam);
        const std::wstring button = Wide(window_design::MessageBoxButton);
        for (const int id : {IDOK, IDCANCEL}) {
            if (GetDlgItem(box, id)) SetDlgItemTextW(box, id, button.c_str());
        }
        for (HWND child = GetWindow(box, GW_CHILD); child && messageBoxFont; child = GetWindow(child, GW_HWNDNEXT)) {
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(messageBoxFont), TRUE);
        }
        FitMessageBoxToText(box);
    } catch (...) {
    }
    UnhookWindowsHookEx(messageBoxHook);
    messageBoxHook = nullptr;
    return 0;
}

}  // namespace

void ShowMessageBox(HWND window, HFONT font, std::u16string_view message) {
    messageBoxFont = font;
    messageBoxHook = SetWindowsHookExW(WH_CBT, DressMessageBox, nullptr, GetCurrentThreadId());
    MessageBoxW(window, Wide(message).c_str(), Wide(window_design::MessageBoxTitle).c_str(), MB_OK);
    if (messageBoxHook) UnhookWindowsHookEx(messageBoxHook);
    messageBoxHook = nullptr;
}

}  // namespace converter_dialog
