// The Windows program: fills the calendar tables, opens the window and runs until it is closed.
#include <windows.h>

#include "converter_dialog.h"
#include "lunar_calendar.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    // Every DLL loaded by name from here on, Windows' own loads included, comes from the system folder, never from
    // the program's own folder (a Downloads folder may hold anything).
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Screen readers reach the window's accessible objects through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    lunar_calendar::FillCalendarTables();
    const HWND window = converter_dialog::Create(instance, converter_dialog::LocalToday());
    if (!window) return 1;
    ShowWindow(window, show);
    return converter_dialog::RunMessageLoop(window);
}
