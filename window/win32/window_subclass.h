// Subclassing a window with the contract of the common controls' SetWindowSubclass, DefSubclassProc and
// RemoveWindowSubclass, the chain kept in the process's memory. Wine's common controls keep a window's chain in a
// window property, which every message reads from the Wine server, once for each subclass and once more: with the
// boxes' two subclasses and the tooltip's, a message to a box took 0.4 ms under Wine, and a click some fifty of them.
#pragma once

#include <windows.h>
// commctrl.h builds on windows.h.
#include <commctrl.h>

namespace window_subclass {

// Adds the subclass, or gives it new data where the window has it already: the last added is called first.
bool Add(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
// The next subclass of the chain the message is passing through, and in the end the window's own procedure.
LRESULT Next(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Takes the subclass out of the chain; also from inside it, while the message passes through.
void Remove(HWND window, SUBCLASSPROC procedure, UINT_PTR id);

}  // namespace window_subclass
