// The DLLs the window loads itself when first needed: from the system folder only, never the program's own, where
// a Downloads folder may hold a planted DLL of the same name.
#pragma once

#include <windows.h>

namespace system_libraries {

// The system's DLL of that name, or none where it cannot be loaded.
inline HMODULE Load(const wchar_t* name) {
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// A function of a loaded DLL as its own type; none where the DLL or the function is missing.
template <typename Function>
Function Lookup(HMODULE library, const char* name) {
    if (!library) return nullptr;
    // Through the generic function type: GetProcAddress gives every function as that.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

}  // namespace system_libraries
