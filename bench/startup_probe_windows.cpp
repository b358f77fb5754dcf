// Starts a Windows program and reports how long it took from the process's start until a window of it was visible,
// and the process's peak working set by then: "<milliseconds> <KiB>". Runs under Wine, as the program does.
#include <windows.h>
// psapi.h builds on windows.h.
#include <psapi.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
    DWORD processId;
    bool found;
};

// A visible top-level window with a caption, of the started process: the program's main window.
BOOL CALLBACK FindShownWindow(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || !IsWindowVisible(window)) return TRUE;
    if ((GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) != WS_CAPTION) return TRUE;
    search.found = true;
    return FALSE;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_probe_windows PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    std::wstring commandLine;
    for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? L" \"" : L"\"") + std::wstring(argv[i]) + L"\"";

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start{}, shown{};
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "startup_probe_windows: cannot start the program (error %lu)\n", GetLastError());
        return 2;
    }
    Search search{process.dwProcessId, false};
    // A program that never shows a window ends the probe; a cold Wine prefix on a loaded machine may take a minute.
    const ULONGLONG deadline = GetTickCount64() + 600000;
    while (!search.found && GetTickCount64() < deadline) {
        EnumWindows(FindShownWindow, reinterpret_cast<LPARAM>(&search));
        if (!search.found) Sleep(1);
    }
    QueryPerformanceCounter(&shown);

    // Let the first paint finish before reading the peak.
    Sleep(300);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    const bool measured = GetProcessMemoryInfo(process.hProcess, &memory, sizeof(memory));
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 120000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!search.found) {
        std::fprintf(stderr, "startup_probe_windows: the program showed no window\n");
        return 1;
    }
    std::printf("%.2f %ld\n", Milliseconds(start, shown),
                measured ? static_cast<long>(memory.PeakWorkingSetSize / 1024) : -1L);
    return 0;
}
