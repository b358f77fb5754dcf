// What the window holds while it lives, shared by the dialog's rooms (its procedure, layout, painting, tips, wheel).
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "converter_form.h"
#include "dialog_fonts.h"
#include "dialog_template.h"
#include "win32_form_box.h"
#include "window_design.h"

namespace converter_dialog {

inline constexpr int DesignDpi = 96;
inline constexpr int ChoiceTextInset = 2;  // a choice-only box draws its text this far into its field

inline int Scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), DesignDpi);
}

inline COLORREF ColourOf(window_design::Colour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

// The form, its boxes, the fonts, the pink brush and the tips.
struct Dialog {
    HWND window = nullptr;
    UINT dpi = DesignDpi;
    TemplateLayout layout;
    FontFace songFace, kaiFace;
    HFONT songFont = nullptr, kaiFont = nullptr;
    HBRUSH pinkBrush = CreateSolidBrush(ColourOf(window_design::WindowColours.background));
    bool highContrast = false;  // the system's high-contrast theme is on: the dialog paints in its colours only
    HICON smallIcon = nullptr, largeIcon = nullptr;
    std::unique_ptr<Win32FormBox> Cbl_Year, Cbl_Month, Cbl_day, Combo1, Combo2, Combo3;
    std::unique_ptr<converter_form::ConverterForm> form;
    HWND tips = nullptr;   // the tooltip control, a window of its own that the dialog owns
    std::wstring tipText;  // the text of the tip now open
    // Where the pointer was when a list closed last, while it has not moved since; no tip opens there.
    std::optional<POINT> listClosedAt;
    std::optional<POINT> clickInList;  // where a click is that a box's list handles now
    // A fine wheel or a touchpad turns a notch in parts: what it has turned so far short of a notch, over this box.
    HWND wheelBox = nullptr;
    int wheelPart = 0;
    // The characters typed into this box's open list so far, the last of them at this tick count.
    HWND typedBox = nullptr;
    std::wstring typed;
    DWORD typedAt = 0;

    Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;
    ~Dialog() {
        DeleteObject(songFont);
        DeleteObject(kaiFont);
        DeleteObject(pinkBrush);
        if (smallIcon) DestroyIcon(smallIcon);
        if (largeIcon) DestroyIcon(largeIcon);
    }

    Win32FormBox* BoxOf(HWND control) const {
        for (Win32FormBox* box :
             {Cbl_Year.get(), Cbl_Month.get(), Cbl_day.get(), Combo1.get(), Combo2.get(), Combo3.get()}) {
            if (box && box->Handle() == control) return box;
        }
        return nullptr;
    }
};

inline Dialog* DialogOf(HWND window) {
    return reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
}

}  // namespace converter_dialog
