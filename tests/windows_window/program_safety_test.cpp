// The Windows program as built, where it is copied anywhere and double-clicked: it loads no DLL from its own
// folder, asks for no administrator, and is built hardened (the stack protector, no section both writable and
// executable).
#include <windows.h>
// clang-format off
#include <tlhelp32.h>
// clang-format on
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "process_window.h"

namespace {

// Far above what a loaded machine with a cold Wine prefix needs to start the program.
constexpr DWORD LongWaitMilliseconds = 60000;

// A path of the build machine as Windows names it: under Wine the drive Z: is the machine's root.
std::wstring WindowsPath(const std::string& path) {  // the build's paths: ASCII
    std::wstring windowsPath(path.begin(), path.end());
    if (windowsPath.starts_with(L"/")) {
        std::replace(windowsPath.begin(), windowsPath.end(), L'/', L'\\');
        windowsPath.insert(0, L"Z:");
    }
    return windowsPath;
}

const std::wstring Program = WindowsPath(LUNAR_CONVERTER_PROGRAM);

std::wstring Lowered(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

std::vector<char> FileBytes(const std::wstring& path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A folder of its own under the temporary folder, for a copy of the program and DLLs beside it; removed with
// everything in it at the end.
class ProgramFolder {
public:
    ProgramFolder() {
        std::array<wchar_t, MAX_PATH + 1> temporary{};
        const DWORD length = GetTempPathW(static_cast<DWORD>(temporary.size()), temporary.data());
        folder_ = std::wstring(temporary.data(), std::min<std::size_t>(length, temporary.size())) +
                  L"lunar-converter-downloads-" + std::to_wstring(GetCurrentProcessId());
        created_ = CreateDirectoryW(folder_.c_str(), nullptr);
    }
    ~ProgramFolder() {
        WIN32_FIND_DATAW found{};
        const HANDLE search = FindFirstFileW(Path(L"*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW(Path(found.cFileName).c_str());
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(folder_.c_str());
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    bool Created() const { return created_; }
    std::wstring Path(std::wstring_view name) const { return folder_ + L"\\" + std::wstring(name); }

private:
    std::wstring folder_;
    bool created_ = false;
};

// The files of the modules a process has loaded.
std::vector<std::wstring> LoadedModules(DWORD processId) {
    std::vector<std::wstring> modules;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
    if (snapshot == INVALID_HANDLE_VALUE) return modules;
    MODULEENTRY32W module{};
    module.dwSize = sizeof(module);
    for (BOOL more = Module32FirstW(snapshot, &module); more; more = Module32NextW(snapshot, &module)) {
        modules.emplace_back(module.szExePath);
    }
    CloseHandle(snapshot);
    return modules;
}

// A UxTheme.dll and a COMCTL32.dll lying beside the program, the DLLs it uses that are not among Windows' KnownDLLs,
// which Windows takes from the system folder whatever lies beside a program. Wine is told to prefer DLLs found on the
// disk to its own, as Windows does: the program loads neither planted DLL, and every module in it comes from the
// Windows folder.
TEST(WindowsProgram, LoadsNoLibraryFromItsOwnFolder) {
    ProgramFolder downloads;
    ASSERT_TRUE(downloads.Created());
    const std::wstring planted = WindowsPath(LUNAR_PLANTED_LIBRARY);
    const std::array<std::wstring, 2> plantedNames{L"UxTheme.dll", L"COMCTL32.dll"};
    for (const std::wstring& name : plantedNames) {
        ASSERT_TRUE(CopyFileW(planted.c_str(), downloads.Path(name).c_str(), FALSE));
    }
    // Wine's setting for this program alone, by the name of its file, as a browser names a second download.
    const std::wstring programName = L"lunar_converter (1).exe";
    const std::wstring settings = L"Software\\Wine\\AppDefaults\\" + programName + L"\\DllOverrides";
    HKEY overrides = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, settings.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &overrides,
                              nullptr),
              ERROR_SUCCESS);
    for (const wchar_t* library : {L"uxtheme", L"comctl32"}) {
        static constexpr wchar_t nativeFirst[] = L"native,builtin";
        RegSetValueExW(overrides, library, 0, REG_SZ, reinterpret_cast<const BYTE*>(nativeFirst), sizeof(nativeFirst));
    }
    RegCloseKey(overrides);
    const std::wstring program = downloads.Path(programName);
    ASSERT_TRUE(CopyFileW(Program.c_str(), program.c_str(), FALSE));
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                        nullptr, &startup, &process);
    ASSERT_TRUE(started);
    const HWND shown = process_window::ShownDialogOf(process, LongWaitMilliseconds);
    EXPECT_TRUE(shown) << "the program opened no window";
    std::array<wchar_t, MAX_PATH + 1> windowsFolder{};
    const UINT folderLength = GetWindowsDirectoryW(windowsFolder.data(), static_cast<UINT>(windowsFolder.size()));
    const std::wstring system = Lowered(std::wstring(windowsFolder.data(), folderLength) + L"\\");
    for (const std::wstring& module : LoadedModules(process.dwProcessId)) {
        if (Lowered(module) == Lowered(program)) continue;
        EXPECT_TRUE(Lowered(module).starts_with(system)) << std::string(module.begin(), module.end());
    }
    if (shown) PostMessageW(shown, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, LongWaitMilliseconds) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, LongWaitMilliseconds);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\Wine\\AppDefaults\\" + programName).c_str());
    for (const std::wstring& name : plantedNames) {
        const bool loaded = GetFileAttributesW(downloads.Path(name + L".loaded").c_str()) != INVALID_FILE_ATTRIBUTES;
        EXPECT_FALSE(loaded) << "the program loaded the planted " << std::string(name.begin(), name.end());
    }
}

// The manifest asks to run as the user who started the program, no administrator, as Windows reads it.
TEST(WindowsProgram, AsksForNoElevation) {
    ACTCTXW request{};
    request.cbSize = sizeof(request);
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = Program.c_str();
    request.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
    const HANDLE context = CreateActCtxW(&request);
    ASSERT_NE(context, INVALID_HANDLE_VALUE) << "the program has no manifest Windows can read";
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
    SIZE_T written = 0;
    EXPECT_TRUE(
        QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &level, sizeof(level), &written));
    ReleaseActCtx(context);
    EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_FALSE(level.UiAccess);
}

// No section of the program is both writable and executable, and Windows may place it anywhere and keep its data
// from running (ASLR, DEP).
TEST(WindowsProgram, HasNoSectionWritableAndExecutable) {
    const std::vector<char> bytes = FileBytes(Program);
    IMAGE_DOS_HEADER dos{};
    ASSERT_GE(bytes.size(), sizeof(dos));
    std::copy_n(bytes.begin(), sizeof(dos), reinterpret_cast<char*>(&dos));
    ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
    IMAGE_NT_HEADERS64 headers{};
    const auto headersAt = static_cast<std::size_t>(dos.e_lfanew);
    ASSERT_LE(headersAt + sizeof(headers), bytes.size());
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(headersAt), sizeof(headers),
                reinterpret_cast<char*>(&headers));
    ASSERT_EQ(headers.Signature, IMAGE_NT_SIGNATURE);
    const WORD characteristics = headers.OptionalHeader.DllCharacteristics;
    EXPECT_TRUE(characteristics & IMAGE_DLLCHARACTERISTICS_NX_COMPAT);
    EXPECT_TRUE(characteristics & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE);
    EXPECT_TRUE(characteristics & IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA);
    const std::size_t sectionsAt =
        headersAt + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) + headers.FileHeader.SizeOfOptionalHeader;
    const std::size_t sectionCount = headers.FileHeader.NumberOfSections;
    ASSERT_GT(sectionCount, 0U);
    ASSERT_LE(sectionsAt + sectionCount * sizeof(IMAGE_SECTION_HEADER), bytes.size());
    for (std::size_t i = 0; i < sectionCount; ++i) {
        IMAGE_SECTION_HEADER section{};
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(sectionsAt + i * sizeof(section)), sizeof(section),
                    reinterpret_cast<char*>(&section));
        const std::string name(reinterpret_cast<const char*>(section.Name),
                               strnlen(reinterpret_cast<const char*>(section.Name), IMAGE_SIZEOF_SHORT_NAME));
        const DWORD writableAndExecutable = IMAGE_SCN_MEM_WRITE | IMAGE_SCN_MEM_EXECUTE;
        EXPECT_NE(section.Characteristics & writableAndExecutable, writableAndExecutable) << name;
    }
}

// The program is built with the stack protector: its functions end in a check of their stack's guard, which on a
// smashed stack calls the protector's handler, and that handler, with its message, is linked in.
TEST(WindowsProgram, IsBuiltWithTheStackProtector) {
    const std::vector<char> bytes = FileBytes(Program);
    const std::string_view message = "*** stack smashing detected ***";
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), message.begin(), message.end()), bytes.end());
}

}  // namespace
