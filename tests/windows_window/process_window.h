// A program as a user starts it, from the tests that start the built program as a process of its own.
#pragma once

#include <windows.h>

#include <string_view>
#include <utility>

namespace process_window {

// The program's dialog, once shown; nullptr where none shows within the wait or the program ends first.
inline HWND ShownDialogOf(const PROCESS_INFORMATION& process, DWORD waitMilliseconds) {
    const ULONGLONG deadline = GetTickCount64() + waitMilliseconds;
    while (GetTickCount64() < deadline && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        std::pair<DWORD, HWND> search{process.dwProcessId, nullptr};
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto& [id, found] = *reinterpret_cast<std::pair<DWORD, HWND>*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t windowClass[16] = {};
                GetClassNameW(window, windowClass, 16);
                if (owner != id || !IsWindowVisible(window) || std::wstring_view(windowClass) != L"#32770") {
                    return TRUE;
                }
                found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.second) return search.second;
        Sleep(10);  // between looks at the process's windows
    }
    return nullptr;
}

}  // namespace process_window
