#include "message_box.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "dialog_units.h"
#include "window_design.h"
#include "windows_text.h"

namespace converter_dialog {

namespace {

using windows_text::TextWidth;
using windows_text::Wide;
using windows_text::WindowText;

// The box's one button reads 确定, and its text and button are in the window's Song face (the system's message
// face may have no Chinese at all): a hook dresses the box as it opens.
HHOOK messageBoxHook = nullptr;
HFONT messageBoxFont = nullptr;

// How wide the box must be for its whole caption under a window manager's title bar: the frame's borders, an
// icon and three buttons (whatever the box itself asks for), margins, and the caption in the wider of the system's
// caption face and the window's Song face made bold, as a window manager draws a caption in a bold face of its own
// with the Chinese from a Chinese face.
int WidthForCaption(HWND box) {
    const UINT dpi = GetDpiForWindow(box);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi)) return 0;
    const std::wstring caption = WindowText(box);
    const HDC dc = GetDC(box);
    const HFONT captionFont = CreateFontIndirectW(&metrics.lfCaptionFont);
    int captionWidth = TextWidth(dc, captionFont, caption);
    DeleteObject(captionFont);
    if (LOGFONTW song{}; messageBoxFont && GetObjectW(messageBoxFont, sizeof(song), &song)) {
        song.lfWeight = FW_BOLD;
        const HFONT boldSong = CreateFontIndirectW(&song);
        captionWidth = std::max(captionWidth, TextWidth(dc, boldSong, caption));
        DeleteObject(boldSong);
    }
    ReleaseDC(box, dc);
    const int borders =
        2 * (GetSystemMetricsForDpi(SM_CXFIXEDFRAME, dpi) + GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi));
    // A window manager's icon and buttons are about as wide as its title bar is high, with room between them.
    const int iconAndButtons = 4 * GetSystemMetricsForDpi(SM_CYCAPTION, dpi);
    return borders + captionWidth + iconAndButtons + Scaled(16, dpi);
}

// The box was laid out for the system's face and sized to its text and button: in the Song face its text may need
// more room, and its caption may need more than both; the box gets what they lack (where widen), its text and
// button centred.
void FitMessageBoxToText(HWND box, bool widen = true) {
    HWND text = nullptr, button = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        const bool shown = GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE;
        if (lstrcmpiW(className, L"Button") == 0 && shown) button = child;
        if (lstrcmpiW(className, L"Static") == 0 && GetWindowTextLengthW(child) > 0) text = child;
    }
    // The box's one button is OK; others Windows keeps hidden, and one may stand far off in the template's place.
    if (const HWND ok = GetDlgItem(box, IDOK)) button = ok;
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
    // The text static as wide as its text, so that where it stands is where the text shows.
    const int textWidth = static_cast<int>(needed.right - needed.left);
    RECT frame{}, client{}, buttonPlace{};
    GetWindowRect(box, &frame);
    GetClientRect(box, &client);
    const int textLacking = textWidth + 2 * place.left - client.right;
    GetWindowRect(button, &buttonPlace);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&buttonPlace), 2);
    const int lacking =
        widen ? std::max({textLacking, WidthForCaption(box) - static_cast<int>(frame.right - frame.left), 0}) : 0;
    if (lacking > 0) {
        SetWindowPos(box, nullptr, frame.left - lacking / 2, frame.top, frame.right - frame.left + lacking,
                     frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The text and the button stand in the middle of the box, whatever room Windows left for an icon.
    // Each is moved only where it is not there already: a second fitting of a box laid out right changes nothing.
    const int clientWidth = client.right + lacking;
    const int textLeft = (clientWidth - textWidth) / 2;
    if (textLeft != place.left || textWidth != place.right - place.left) {
        SetWindowPos(text, nullptr, textLeft, place.top, textWidth, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const int buttonLeft = (clientWidth - (buttonPlace.right - buttonPlace.left)) / 2;
    if (buttonLeft != buttonPlace.left) {
        SetWindowPos(button, nullptr, buttonLeft, buttonPlace.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

const UINT fitMessage = RegisterWindowMessageW(L"LunarConverterFitMessageBox");

// Wine lays the box's button out again as the box is shown, after the hook has fitted it: the box is fitted once
// more when it has been shown, and at the first message posted to it after that, whichever Windows places last.
// Fitting a box laid out right changes nothing. A box whose width changes after that (Wine drawing its frame itself,
// without a window manager, or a window manager) has its text and button centred again, its size left as it is.
LRESULT CALLBACK FitOnceShown(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) noexcept {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(box, FitOnceShown, 0);
        return DefSubclassProc(box, message, wParam, lParam);
    }
    if (message == WM_SIZE) {
        const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
        try {
            FitMessageBoxToText(box, false);
        } catch (...) {
        }
        return result;
    }
    const bool shown = message == WM_SHOWWINDOW && wParam;
    if (!shown && message != fitMessage) return DefSubclassProc(box, message, wParam, lParam);
    const LRESULT result = shown ? DefSubclassProc(box, message, wParam, lParam) : 0;
    try {
        FitMessageBoxToText(box);
    } catch (...) {
    }
    return result;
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
        SetWindowSubclass(box, FitOnceShown, 0, 0);
        PostMessageW(box, fitMessage, 0, 0);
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
