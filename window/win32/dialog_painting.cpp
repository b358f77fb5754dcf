#include "dialog_painting.h"

#include <string>

#include "dialog_colours.h"
#include "dialog_state.h"
#include "dialog_units.h"
#include "win32_form_box.h"
#include "window_design.h"
#include "windows_text.h"

namespace converter_dialog {

namespace {

void FillWith(HDC dc, const RECT& place, COLORREF colour) {
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &place, brush);
    DeleteObject(brush);
}

}  // namespace

// A button's colours in its state: the design's, or under high contrast the system's (the theme's highlight for a
// button under the pointer or pressed, as Windows' own high-contrast buttons have it).
struct ButtonLook {
    COLORREF border, face, text;
};
ButtonLook LookOf(bool highContrast, bool pressed, bool focused, bool hot) {
    namespace design = window_design;
    if (highContrast) {
        const bool lit = pressed || hot;
        return {GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNTEXT),
                GetSysColor(lit ? COLOR_HIGHLIGHT : COLOR_BTNFACE),
                GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT)};
    }
    const design::ColourPair colours = pressed ? design::PressedButtonColours
                                       : hot   ? design::HotButtonColours
                                               : design::ButtonColours;
    return {ColourOf(focused ? design::FocusedButtonBorder : design::ButtonBorder), ColourOf(colours.background),
            ColourOf(colours.text)};
}

// The buttons are pink, as the window is; with visual styles on, a push button ignores its background colour,
// so each paints itself: face, border, caption, focus and pressed state. Under high contrast it does so in the
// system's colours: a visual style other than Windows' own high-contrast ones keeps its own.
LRESULT PaintButton(const Dialog& dialog, const NMCUSTOMDRAW& draw) {
    if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
    namespace design = window_design;
    const HDC dc = draw.hdc;
    RECT face = draw.rc;
    const bool pressed = draw.uItemState & CDIS_SELECTED;
    const bool focused = draw.uItemState & CDIS_FOCUS;
    const bool hot = draw.uItemState & CDIS_HOT;
    const ButtonLook look = LookOf(dialog.colours.highContrast, pressed, focused, hot);
    FillWith(dc, face, look.border);
    const int borderWidth =
        Scaled(focused ? design::FocusedButtonBorderWidth : design::ButtonBorderWidth, dialog.layout.dpi);
    InflateRect(&face, -borderWidth, -borderWidth);
    FillWith(dc, face, look.face);
    const std::wstring caption = windows_text::WindowText(draw.hdr.hwndFrom);
    const HGDIOBJ oldFont = SelectObject(dc, dialog.fonts.song);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, look.text);
    RECT text = face;
    if (pressed) OffsetRect(&text, 1, 1);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    const auto uiState = SendMessageW(draw.hdr.hwndFrom, WM_QUERYUISTATE, 0, 0);
    if (focused && !(uiState & UISF_HIDEFOCUS)) {
        InflateRect(&face, -Scaled(2, dialog.layout.dpi), -Scaled(2, dialog.layout.dpi));
        DrawFocusRect(dc, &face);
    }
    return CDRF_SKIPDEFAULT;
}

void DrawChoiceBoxItem(const Dialog& dialog, const DRAWITEMSTRUCT& item) {
    const Win32FormBox* box = dialog.BoxOf(item.hwndItem);
    std::u16string text;
    if (item.itemID == static_cast<UINT>(-1)) {
        if (box) text = box->OutsideTheList();
    } else if (box) {
        text = box->ItemText(static_cast<int>(item.itemID));
    }
    // In the open list the item under the pointer is highlighted; in the box's own field only while it has the focus.
    const bool inField = item.itemState & ODS_COMBOBOXEDIT;
    const bool selected = (item.itemState & ODS_SELECTED) && (!inField || (item.itemState & ODS_FOCUS));
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT place = item.rcItem;
    place.left += Scaled(ChoiceTextInset, dialog.layout.dpi);
    const std::wstring wide = windows_text::Wide(text);
    DrawTextW(item.hDC, wide.c_str(), static_cast<int>(wide.size()), &place, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (item.itemState & ODS_FOCUS && item.itemState & ODS_COMBOBOXEDIT) DrawFocusRect(item.hDC, &item.rcItem);
}

}  // namespace converter_dialog
