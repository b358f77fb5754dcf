// The Windows face of the converter window: the dialog of converter_dialog.rc over the toolkit-free form.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>

namespace converter_dialog {

// Creates the window on `today`, both groups showing that day, centred on the work area of its monitor and
// not yet shown. Gives nullptr where Windows cannot make it.
HWND Create(HINSTANCE instance, std::chrono::year_month_day today);

// Runs the window's messages, the dialog keys (Tab, Enter, Space) included, until the window is closed.
int RunMessageLoop(HWND window);

// Today in the system's local time.
std::chrono::year_month_day LocalToday();

// The faces of the window's fonts as Windows found them: the Song face of the controls and the Kai face of the
// group boxes, the first of the design's fallback order that the system has, else its GUI face.
struct FontFaces {
    std::wstring song, kai;
};
FontFaces FoundFontFaces(HWND window);

// What the box with this identifier shows, as the user sees it: a choice-only box may show a text that is none of
// its items (the lunar year 1899), which Windows itself does not know of.
std::u16string ShownText(HWND window, int boxId);

// The item the box with this identifier stands for, or -1 for none. An editable box goes on standing for the item
// chosen last while its typed text names none, though Windows' own selection is gone by then.
int CurrentItem(HWND window, int boxId);

// What hovering over the control with this identifier (a group or one of its boxes) shows now, or the empty text;
// and the window's tooltip control.
std::u16string TipText(HWND window, int controlId);
HWND TipControl(HWND window);

}  // namespace converter_dialog
