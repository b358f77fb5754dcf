// A click's cost in the Windows window under Wine: from a synthetic press of each button (the mouse's down and up on
// its middle) until every window it invalidated has been redrawn, for years at the start, middle and end of the
// year lists, against the same press of a plain push button of the system's own, which does nothing but redraw
// itself.
// Each press converts the year or the one before it, in turn, so that every press changes what the other group shows.
// Prints the medians of the runs in milliseconds and the ratios (bench/click). Usage: click_windows [RUNS]   (default
// 25)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "click_medians.h"
#include "converter_dialog.h"
#include "lunar_calendar.h"
#include "resource.h"

namespace {

using click_medians::MedianOf;

double Now() {
    LARGE_INTEGER counter{}, frequency{};
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Every waiting message handed out as the program's loop does, the paints among them.
void Drain(HWND dialog) {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (dialog && IsDialogMessageW(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The press, then the redraw of everything it invalidated, in milliseconds. A press released outside the button
// is no click: the button is drawn pressed and released, and nothing else happens.
enum class Release { OnTheButton, OutsideIt };
double TimedPress(HWND top, HWND button, Release release = Release::OnTheButton) {
    RECT place{};
    GetClientRect(button, &place);
    const LPARAM middle = MAKELPARAM(place.right / 2, place.bottom / 2);
    const LPARAM outside = MAKELPARAM(place.right + 20, place.bottom + 20);
    const double start = Now();
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessageW(button, WM_LBUTTONUP, 0, release == Release::OnTheButton ? middle : outside);
    RedrawWindow(top, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Drain(top);
    return Now() - start;
}

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 25;
    const HINSTANCE instance = GetModuleHandleW(nullptr);

    // The toolkit's own: a plain window with one push button in the system's look.
    WNDCLASSW plainClass{};
    plainClass.lpfnWndProc = PlainWindowProc;
    plainClass.hInstance = instance;
    plainClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    plainClass.lpszClassName = L"PlainButtonWindow";
    RegisterClassW(&plainClass);
    const HWND plain = CreateWindowExW(0, plainClass.lpszClassName, L"plain", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                       nullptr, nullptr, instance, nullptr);
    const HWND plainButton = CreateWindowExW(0, L"BUTTON", L"阳历转阴历", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20,
                                             120, 30, plain, nullptr, instance, nullptr);
    ShowWindow(plain, SW_SHOW);
    UpdateWindow(plain);
    Drain(plain);
    const double own = MedianOf(
        runs, [](int) {}, [&] { return TimedPress(plain, plainButton); });
    DestroyWindow(plain);
    Drain(nullptr);

    lunar_calendar::FillCalendarTables();
    const HWND dialog = converter_dialog::Create(instance, std::chrono::year{2000} / 6 / 15);
    if (!dialog) return 1;
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    Drain(dialog);
    const HWND solarYear = GetDlgItem(dialog, IDC_Cbl_Year), lunarYear = GetDlgItem(dialog, IDC_Combo1);

    std::printf("median of %d runs, ms          %10s %10s %10s %12s\n", runs, "1901", "2000", "2099", "2099/1901");
    // The window's own button, pressed and redrawn without a click: what the press costs before the form does anything.
    const double ownInWindow = MedianOf(
        runs, [](int) {}, [&] { return TimedPress(dialog, GetDlgItem(dialog, IDC_Command2), Release::OutsideIt); });
    std::printf("%-32s %10.2f\n", "plain button, press to redraw", own);
    std::printf("%-32s %10.2f\n", "window's button, no click", ownInWindow);
    struct Direction {
        const char* name;
        int button;
        std::function<void(int year)> setYear;
    };
    const Direction directions[] = {
        {"阳历转阴历 (solar to lunar)", IDC_Command2,
         [&](int year) { SetWindowTextW(solarYear, std::to_wstring(year).c_str()); }},
        {"阴历转阳历 (lunar to solar)", IDC_Command1,
         [&](int year) {
             SendMessageW(lunarYear, CB_SETCURSEL, static_cast<WPARAM>(year - lunar_calendar::FirstSolarYear), 0);
         }},
    };
    double worstRatio = 0;
    for (const Direction& direction : directions) {
        std::vector<double> medians;
        for (const int year : {1901, 2000, 2099}) {
            const HWND button = GetDlgItem(dialog, direction.button);
            medians.push_back(MedianOf(
                runs, [&](int run) { direction.setYear(year - run % 2), Drain(dialog); },
                [&] { return TimedPress(dialog, button); }));
        }
        std::printf("%-32s %10.2f %10.2f %10.2f %12.2f\n", direction.name, medians[0], medians[1], medians[2],
                    medians[2] / medians[0]);
        std::printf("%-32s %10.2f %10.2f %10.2f\n", "  / plain button", medians[0] / own, medians[1] / own,
                    medians[2] / own);
        std::printf("%-32s %10.2f %10.2f %10.2f\n", "  / window's button, no click", medians[0] / ownInWindow,
                    medians[1] / ownInWindow, medians[2] / ownInWindow);
        worstRatio = std::max(worstRatio, *std::max_element(medians.begin(), medians.end()) / ownInWindow);
    }
    std::printf("%-32s %10.2f\n", "slowest click / no click", worstRatio);
    DestroyWindow(dialog);
    return 0;
}
