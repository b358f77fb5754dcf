// The DLLs the window uses that are not among Windows' KnownDLLs, the common controls and the visual styles, are
// linked to load when first called (CMakeLists.txt), and then from the system folder only: linked directly, Windows
// would load them as the program starts from the program's own folder first, where a Downloads folder may hold a
// planted DLL of the same name.
#include <windows.h>
// clang-format off
#include <delayimp.h>
// clang-format on

namespace {

FARPROC WINAPI LoadFromSystemFolder(unsigned notification, PDelayLoadInfo load) {
    if (notification != dliNotePreLoadLibrary || !load || !load->szDll) return nullptr;
    return reinterpret_cast<FARPROC>(LoadLibraryExA(load->szDll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

}  // namespace

// The delay-load helper asks this hook before it loads a DLL itself, by name, along the usual search path.
PfnDliHook __pfnDliNotifyHook2 = LoadFromSystemFolder;  // declared extern "C" by delayimp.h
