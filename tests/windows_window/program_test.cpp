// The program as a user starts it and closes it, its icon, and its digits whatever faces the system has.
#include <cstdlib>

#include "window_harness.h"

namespace {

using namespace windows_window_harness;

// The program as a user starts it: its window, once shown; nullptr where none shows within the long wait.
HWND ProgramWindow(DWORD processId) {
    const ULONGLONG deadline = GetTickCount64() + LongWaitMilliseconds;
    while (GetTickCount64() < deadline) {
        std::pair<DWORD, HWND> search{processId, nullptr};
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto& [id, found] = *reinterpret_cast<std::pair<DWORD, HWND>*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                if (owner != id || !IsWindowVisible(window) || ClassOf(window) != L"#32770") return TRUE;
                found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.second) return search.second;
        Sleep(10);
    }
    return nullptr;
}

// Closing the window, with the close button (the system menu's close command, as Alt+F4 gives) or as the system
// asks a window to close, ends the program, and it ends well.
TEST(WindowsWindow, ClosingTheWindowEndsTheProgram) {
    const std::string path = LUNAR_CONVERTER_PROGRAM;  // the build's path: ASCII
    std::wstring program(path.begin(), path.end());
    if (program.starts_with(L"/")) {  // a path of the build machine, under Wine its drive Z:
        std::replace(program.begin(), program.end(), L'/', L'\\');
        program.insert(0, L"Z:");
    }
    for (const auto& [message, command] : {std::pair<UINT, WPARAM>{WM_SYSCOMMAND, SC_CLOSE}, {WM_CLOSE, 0}}) {
        SCOPED_TRACE(message);
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        std::wstring commandLine = L"\"" + program + L"\"";
        ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &startup, &process));
        const HWND shown = ProgramWindow(process.dwProcessId);
        EXPECT_TRUE(shown);
        if (shown) PostMessageW(shown, message, command, 0);
        const DWORD ended = WaitForSingleObject(process.hProcess, LongWaitMilliseconds);
        if (ended != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
        EXPECT_EQ(ended, static_cast<DWORD>(WAIT_OBJECT_0)) << "the program runs on without its window";
        DWORD exitCode = 1;
        GetExitCodeProcess(process.hProcess, &exitCode);
        EXPECT_EQ(exitCode, 0U);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

// With no face of the fallback order (a prefix without Chinese faces), the window's fonts are the faces asked for
// and have every digit, so the numbers show and the frames are whole; with one, the same holds for it.
TEST(WindowsWindow, DigitsShowWhateverFacesAreFound) {
    Window window;
    window.Open(std::chrono::year{2026} / 12 / 22);
    const auto faces = converter_dialog::FoundFontFaces(window.dialog);
    if (std::getenv("LUNAR_EXPECT_NO_CHINESE_FACE")) {
        const auto inOrder = [](const auto& order, const std::wstring& face) {
            return std::find(std::begin(order), std::end(order), Utf16(face)) != std::end(order);
        };
        EXPECT_FALSE(inOrder(window_design::SongFaces, faces.song))
            << "the prefix has a Chinese face: " << Narrow(faces.song);
        EXPECT_FALSE(inOrder(window_design::KaiFaces, faces.kai))
            << "the prefix has a Chinese face: " << Narrow(faces.kai);
    }
    for (const int id : {IDC_Cbl_Year, IDC_Combo1, IDC_Frame1, IDC_Command1}) {
        SCOPED_TRACE(id);
        const HWND control = window.Control(id);
        const std::wstring used = InFontOf(control, [](HDC dc) {
            wchar_t face[LF_FACESIZE] = {};
            GetTextFaceW(dc, LF_FACESIZE, face);
            return std::wstring(face);
        });
        const TEXTMETRICW metrics = FontMetricsOf(control);
        const std::array<WORD, 10> glyphs = InFontOf(control, [](HDC dc) {
            std::array<WORD, 10> found{};
            GetGlyphIndicesW(dc, L"0123456789", 10, found.data(), GGI_MARK_NONEXISTING_GLYPHS);
            return found;
        });
        EXPECT_EQ(std::count(std::begin(glyphs), std::end(glyphs), WORD{0xFFFF}), 0) << Narrow(used);
        // A line of the face fits a box's field, or its digits are drawn below the field and the frames' titles
        // cut the frames apart.
        RECT field{};
        GetClientRect(window.Control(IDC_Cbl_Year), &field);
        EXPECT_LE(metrics.tmHeight, field.bottom) << Narrow(used);
    }
    // And each box's widest text fits its text field whole: "2026", not "202".
    for (const auto& [box, id] : {std::pair{u"Cbl_Year", IDC_Cbl_Year},
                                  {u"Combo1", IDC_Combo1},
                                  {u"Combo2", IDC_Combo2},
                                  {u"Combo3", IDC_Combo3}}) {
        SCOPED_TRACE(id);
        const window_design::BoxDesign* widest = window_design::BoxNamed(box);
        ASSERT_NE(widest, nullptr);
        const HWND control = window.Control(id);
        const HWND edit = Window::EditOf(control);
        const bool editable = edit && edit != control;
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(control, &info);
        RECT room = info.rcItem;  // a choice-only box draws its text two pixels (at 96 dpi) into this
        room.left += MulDiv(2, static_cast<int>(GetDpiForWindow(window.dialog)), 96);
        if (editable) SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
        const std::wstring text = Wide(widest->widestText);
        const SIZE extent = InFontOf(control, [&](HDC dc) {
            SIZE size{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
            return size;
        });
        EXPECT_LE(extent.cx, room.right - room.left);
    }
}

TEST(WindowsWindow, IconIsTheProgramsOwn) {
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    EXPECT_TRUE(SendMessageW(window.dialog, WM_GETICON, ICON_SMALL, 0));
    EXPECT_TRUE(SendMessageW(window.dialog, WM_GETICON, ICON_BIG, 0));
}

}  // namespace
