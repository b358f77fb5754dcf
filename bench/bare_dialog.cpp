// The floor of the Windows window: a dialog from a template, with the program's manifest (common controls 6,
// PerMonitorV2), the program's caption, its Song face and one combo box of 201 years, and nothing else. Any such
// window loads what this one does; the program is measured against it (bench/startup-windows).
#include <windows.h>
// commctrl.h builds on windows.h.
#include <commctrl.h>

#include <string>

#include "bare_dialog_resource.h"

namespace {

INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            const HWND box = GetDlgItem(window, IDC_BARE_BOX);
            for (int year = 1899; year <= 2099; ++year) {
                SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(year).c_str()));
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

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const HWND window = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_BARE), nullptr, DialogProc, 0);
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
