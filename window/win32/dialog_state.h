// What the window holds while it lives: the form and its boxes, and one state for each of the dialog's rooms (its
// layout and fonts, colours, tips, wheel and typing, what it announces), each defined by the room that keeps it.
#pragma once

#include <windows.h>

#include <memory>

#include "box_steps.h"
#include "converter_form.h"
#include "dialog_colours.h"
#include "dialog_fonts.h"
#include "dialog_layout.h"
#include "dialog_tips.h"
#include "screen_reader_events.h"
#include "win32_form_box.h"

namespace converter_dialog {

struct Dialog {
    HWND window = nullptr;
    LayoutState layout;
    DialogFonts fonts;
    ColourState colours;
    TipState tips;
    WheelState wheel;
    TypeAheadState typeAhead;
    AnnouncementState announcement;
    HICON smallIcon = nullptr, largeIcon = nullptr;
    std::unique_ptr<Win32FormBox> Cbl_Year, Cbl_Month, Cbl_day, Combo1, Combo2, Combo3;
    std::unique_ptr<converter_form::ConverterForm> form;

    Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;
    ~Dialog() {
        if (smallIcon) DestroyIcon(smallIcon);
        if (largeIcon) DestroyIcon(largeIcon);
    }

    // The box of that control; none for any other, and for no control (the dialog's Enter and Escape come from none).
    Win32FormBox* BoxOf(HWND control) const {
        if (!control) return nullptr;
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
