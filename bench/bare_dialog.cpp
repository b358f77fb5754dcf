// The floor of the Windows window: a dialog from a template, with the program's manifest (common controls 6,
// PerMonitorV2), the program's caption, its Song face and one combo box of 201 years, and nothing else. Any such
// window loads what this one does; the program is measured against it (bench/startup-windows). The years read
// "2026年", so that the box draws Chinese in the Song face, as every window of the program does: the face's
// Chinese glyphs (its bitmap strikes) cost memory its digits do not. With --design it opens the program's own
// template instead, its 15 controls as the template makes them (the boxes of the kinds the program gives them) in
// the Song face, the same years in the lunar year box, and nothing else: what the design's controls cost by
// themselves.
#include <windows.h>
// commctrl.h builds on windows.h.
#include <commctrl.h>

#include <optional>
#include <string>
#include <string_view>

#include "bare_dialog_resource.h"
#include "dialog_template.h"
#include "resource.h"
#include "window_design.h"

namespace {

INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const HWND box = GetDlgItem(window, static_cast<int>(lParam));
            if (lParam == IDC_Combo1) {
                // The program's template names no caption and no font (the program sets its own): the design's
                // caption, and the Song face the bare dialog's template gives its box, as a dialog font would.
                SetWindowTextW(
                    window,
                    std::wstring(window_design::WindowCaption.begin(), window_design::WindowCaption.end()).c_str());
                static const HFONT song = CreateFontW(-MulDiv(9, GetDpiForWindow(window), 72), 0, 0, 0, FW_NORMAL,
                                                      FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"宋体");
                for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(song), FALSE);
                }
            }
            for (int year = 1899; year <= 2099; ++year) {
                SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((std::to_wstring(year) + L"年").c_str()));
            }
            SendMessageW(box, CB_SETCURSEL, 127, 0);
            return TRUE;
        }
        case WM_CLOSE:
            DestroyWindow(window);
            return TRUE;
        case WM_DESTROY:
            PostQuitMessage(0);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int show) {
    const bool design = std::wstring_view(arguments).find(L"--design") != std::wstring_view::npos;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // The program's template as the program completes it, each box of the kind the design table gives it.
    const std::optional<converter_dialog::DialogTemplate> designed =
        design ? converter_dialog::LoadDialogTemplate(instance) : std::nullopt;
    if (design && !designed) return 1;
    const HWND window =
        design ? CreateDialogIndirectParamW(instance, designed->Template(), nullptr, DialogProc, IDC_Combo1)
               : CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_BARE), nullptr, DialogProc, IDC_BARE_BOX);
    if (!window) return 1;
    ShowWindow(window, show);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
