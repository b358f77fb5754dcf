// The program as a user starts it and closes it, its icon, its version as Windows reads it, and its digits whatever
// faces the system has.
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "process_window.h"
#include "window_harness.h"

namespace {

using namespace windows_window_harness;

// The program's path as Wine gives it to Windows' functions.
std::wstring ProgramPath() {
    const std::string path = LUNAR_CONVERTER_PROGRAM;  // the build's path: ASCII
    std::wstring program(path.begin(), path.end());
    if (program.starts_with(L"/")) {  // a path of the build machine, under Wine its drive Z:
        std::replace(program.begin(), program.end(), L'/', L'\\');
        program.insert(0, L"Z:");
    }
    return program;
}

// The project's version in the four numbers Windows writes a version with: "1.0" is 1.0.0.0.
std::vector<std::string> FourPartVersion() {
    std::vector<std::string> parts;
    std::istringstream version(LUNAR_PROJECT_VERSION);
    for (std::string part; std::getline(version, part, '.');) parts.push_back(part);
    parts.resize(4, "0");
    return parts;
}

std::string Joined(const std::vector<std::string>& parts, const std::string& between) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : between) + part;
    return text;
}

// Windows refuses to start a program whose manifest gives its version in fewer than four parts; the version
// resource, which the file's properties show, has four numbers too. Both are the project's version.
TEST(WindowsWindow, TheManifestAndTheVersionResourceGiveTheVersionInFourParts) {
    const std::vector<std::string> version = FourPartVersion();
    const std::wstring program = ProgramPath();
    const HMODULE file =
        LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(file) << "cannot read the program's resources";
    const HRSRC found = FindResourceW(file, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // the manifest, RT_MANIFEST
    ASSERT_TRUE(found) << "the program has no manifest";
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(file, found)));
    const std::string manifest(bytes, SizeofResource(file, found));
    FreeLibrary(file);
    std::smatch identity;  // the program's own, the first: the others name what it depends on
    ASSERT_TRUE(
        std::regex_search(manifest, identity, std::regex(R"re(<assemblyIdentity\b[^>]*\bversion="([^"]*)")re")));
    EXPECT_EQ(identity[1].str(), Joined(version, "."));

    DWORD ignored = 0;
    std::vector<char> information(GetFileVersionInfoSizeW(program.c_str(), &ignored));
    ASSERT_FALSE(information.empty()) << "the program has no version resource";
    ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(information.size()), information.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(information.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed);
    const auto numbers = [](DWORD high, DWORD low) {
        return Joined({std::to_string(HIWORD(high)), std::to_string(LOWORD(high)), std::to_string(HIWORD(low)),
                       std::to_string(LOWORD(low))},
                      ".");
    };
    EXPECT_EQ(numbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS), Joined(version, "."));
    EXPECT_EQ(numbers(fixed->dwProductVersionMS, fixed->dwProductVersionLS), Joined(version, "."));
    // The resource compiler makes the numbers missing from a shorter version zeros: the written resource must have
    // all four.
    std::ifstream resource(LUNAR_VERSION_RESOURCE);
    ASSERT_TRUE(resource) << "cannot read " << LUNAR_VERSION_RESOURCE;
    std::ostringstream text;
    text << resource.rdbuf();
    const std::string written = text.str();
    for (const char* key : {"FILEVERSION", "PRODUCTVERSION"}) {
        std::smatch line;
        ASSERT_TRUE(
            std::regex_search(written, line, std::regex(std::string(R"((?:^|\n))") + key + R"([ \t]+([^\r\n]*))")))
            << key;
        EXPECT_EQ(line[1].str(), Joined(version, ", ")) << key;
    }
}

// Closing the window, with the close button (the system menu's close command, as Alt+F4 gives) or as the system
// asks a window to close, ends the program, and it ends well.
TEST(WindowsWindow, ClosingTheWindowEndsTheProgram) {
    const std::wstring program = ProgramPath();
    for (const auto& [message, command] : {std::pair<UINT, WPARAM>{WM_SYSCOMMAND, SC_CLOSE}, {WM_CLOSE, 0}}) {
        SCOPED_TRACE(message);
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        std::wstring commandLine = L"\"" + program + L"\"";
        ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &startup, &process));
        const HWND shown = process_window::ShownDialogOf(process, LongWaitMilliseconds);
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
