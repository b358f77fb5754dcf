// The window's one message box on Windows, in the window's language and face whatever the system's.
#pragma once

#include <windows.h>

#include <string_view>

namespace converter_dialog {

// Shows the message modally over the window, with the design's title and button, its texts in the font.
void ShowMessageBox(HWND window, HFONT font, std::u16string_view message);

}  // namespace converter_dialog
