// Runs the Windows installer (or uninstaller) as a user does, without /S, and tells what its first pages show: the
// caption, every control's text and how it is drawn, and where each picture lies on the screen; then cancels it.
// scripts/test-packages reads it.
// Usage: installer_pages PAGES PROGRAM [ARGUMENT...]. For each page it writes UTF-8 lines on standard output, one
// per item, then "end", and waits for a line on standard input before it goes to the next page (or, after the
// last, cancels). The items:
//   dpi DPI                               the screen's, once, before the first page
//   caption TEXT
//   text CLASS TEXT                        each visible control's text
//   place LEFT TOP RIGHT BOTTOM CLASS TEXT where that control lies on the screen
//   field FIRST TEXT                       an edit field's first visible character (0: the text's start)
//   written LEFT TOP RIGHT BOTTOM LINES CLASS TEXT  a label's place and its lines as written, the empty ones not
//                                          counted: where none wraps, it is drawn on as many
//   picture LEFT TOP RIGHT BOTTOM          where a picture control lies on the screen
// The controls' faces and bitmaps are the installer's own, of no use in another process: how the texts and
// pictures are drawn is read from the screen.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "windows_text.h"

namespace {

constexpr int NextButton = 1, CancelButton = 2;  // the installer's own buttons, on its outer window

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    // One line per item: line breaks inside a text become spaces.
    for (char& c : bytes) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return bytes;
}

struct Search {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindInstaller(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (owner != search.processId || !IsWindowVisible(window) || lstrcmpW(className, L"#32770") != 0) return TRUE;
    search.found = window;
    return FALSE;
}

struct Page {
    std::vector<std::string> lines;
};

BOOL CALLBACK WriteDownControl(HWND control, LPARAM data) {
    auto& page = *reinterpret_cast<Page*>(data);
    if (!IsWindowVisible(control)) return TRUE;
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    const bool picture =
        lstrcmpiW(className, L"Static") == 0 && (GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP;
    RECT place{};
    GetWindowRect(control, &place);
    char line[128];
    if (picture) {
        std::snprintf(line, sizeof(line), "picture %ld %ld %ld %ld", place.left, place.top, place.right, place.bottom);
        page.lines.emplace_back(line);
    }
    const bool field = lstrcmpiW(className, L"Edit") == 0;
    std::wstring text = windows_text::WindowText(control);
    if (field) {
        // A field of another process keeps its text to itself but for WM_GETTEXT.
        text.assign(static_cast<std::size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    }
    if (text.empty()) return TRUE;
    const std::string described = Utf8(className) + " " + Utf8(text);
    page.lines.push_back("text " + described);
    std::snprintf(line, sizeof(line), "place %ld %ld %ld %ld ", place.left, place.top, place.right, place.bottom);
    page.lines.push_back(line + described);
    if (lstrcmpiW(className, L"Static") == 0) {
        int written = 0;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find(L'\n', start), text.size());
            if (text.substr(start, end - start).find_first_not_of(L"\r ") != std::wstring::npos) ++written;
            start = end + 1;
        }
        std::snprintf(line, sizeof(line), "written %ld %ld %ld %ld %d ", place.left, place.top, place.right,
                      place.bottom, written);
        page.lines.push_back(line + described);
    }
    if (field) {
        // A single-line field answers with its first visible character.
        std::snprintf(line, sizeof(line), "field %ld ",
                      static_cast<long>(SendMessageW(control, EM_GETFIRSTVISIBLELINE, 0, 0)));
        page.lines.push_back(line + Utf8(text));
    }
    return TRUE;
}

Page WriteDown(HWND installer) {
    Page page;
    page.lines.push_back("caption " + Utf8(windows_text::WindowText(installer)));
    EnumChildWindows(installer, WriteDownControl, reinterpret_cast<LPARAM>(&page));
    return page;
}

// A wait for the installer may take this long before it counts as never: far above what a loaded machine with a
// cold Wine prefix needs.
constexpr ULONGLONG LongWaitMilliseconds = 300000;

// The page the installer shows next, written down once it is drawn: it has its picture, it is not the page before,
// and the installer, idle, writes it down the same twice. Past the long wait, what it shows then, for the caller to
// tell what is missing.
Page NextPageOnceDrawn(HANDLE installerProcess, HWND installer, const Page& before) {
    const ULONGLONG deadline = GetTickCount64() + LongWaitMilliseconds;
    Page seen;
    for (;;) {
        WaitForInputIdle(installerProcess, 1000);
        Page now = WriteDown(installer);
        const bool drawn = now.lines != before.lines && std::any_of(now.lines.begin(), now.lines.end(), [](auto& line) {
                               return line.starts_with("picture ");
                           });
        if ((drawn && now.lines == seen.lines) || GetTickCount64() >= deadline) return now;
        seen = std::move(now);
        Sleep(50);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int pages = argc >= 3 ? _wtoi(argv[1]) : 0;
    if (pages < 1) {
        std::fprintf(stderr, "usage: installer_pages PAGES PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    // NSIS reads its own arguments (/D=, _?=) whole to the line's end: they are passed as they are, unquoted.
    std::wstring commandLine = L"\"" + std::wstring(argv[2]) + L"\"";
    for (int argument = 3; argument < argc; ++argument) commandLine += L" " + std::wstring(argv[argument]);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "installer_pages: cannot start the installer (error %lu)\n", GetLastError());
        return 1;
    }
    Search search{process.dwProcessId, nullptr};
    const ULONGLONG deadline = GetTickCount64() + LongWaitMilliseconds;
    while (!search.found && GetTickCount64() < deadline) {
        Sleep(50);
        EnumWindows(FindInstaller, reinterpret_cast<LPARAM>(&search));
    }
    if (!search.found) {
        std::fprintf(stderr, "installer_pages: the installer showed no window\n");
        TerminateProcess(process.hProcess, 1);
        return 1;
    }
    const HWND installer = search.found;
    // Each page is written down once it is drawn, its pictures included, and stays on the screen until the caller,
    // who looks at the pictures there, sends a line.
    const HDC screen = GetDC(nullptr);
    std::printf("dpi %d\n", GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    Page shown;
    for (int page = 1; page <= pages; ++page) {
        shown = NextPageOnceDrawn(process.hProcess, installer, shown);
        for (const std::string& line : shown.lines) std::printf("%s\n", line.c_str());
        std::printf("end\n");
        std::fflush(stdout);
        char answer[16];
        if (!std::fgets(answer, sizeof(answer), stdin)) break;
        if (page < pages) SendMessageW(GetDlgItem(installer, NextButton), BM_CLICK, 0, 0);
    }
    SendMessageW(GetDlgItem(installer, CancelButton), BM_CLICK, 0, 0);
    const bool ended = WaitForSingleObject(process.hProcess, static_cast<DWORD>(LongWaitMilliseconds)) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended ? 0 : 1;
}
