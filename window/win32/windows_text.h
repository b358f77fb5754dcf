// Texts between the window and Windows: on Windows wchar_t is a UTF-16 unit, as char16_t is.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace windows_text {

inline std::wstring Wide(std::u16string_view text) {
    return {text.begin(), text.end()};
}

inline std::u16string Utf16(std::wstring_view text) {
    return {text.begin(), text.end()};
}

inline std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// How wide a line of text is in a font, in the device context's pixels.
inline int TextWidth(HDC dc, HFONT font, std::wstring_view text) {
    SIZE extent{};
    const HGDIOBJ old = SelectObject(dc, font);
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    return extent.cx;
}

}  // namespace windows_text
