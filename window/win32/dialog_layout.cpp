#include "dialog_layout.h"

#include <commctrl.h>

#include <algorithm>

#include "design_controls.h"
#include "dialog_fonts.h"
#include "dialog_state.h"
#include "window_design.h"
#include "windows_text.h"

namespace converter_dialog {

namespace {

// The field of a combo box is its text's height and a border of the system's own width around it: the text's
// height is set until the field has the height wanted.
//
// Each setting makes the box place its field and its list again (about 2 ms under Wine): a field that already has
// the height, as the owner-drawn boxes' fields have it from their first measure, is left as it is.
void FitFieldHeight(HWND box, int fieldHeight) {
    RECT made{};
    GetWindowRect(box, &made);
    if (made.bottom - made.top == fieldHeight) return;
    int textHeight = fieldHeight - 6;
    for (int attempt = 0; attempt < 4; ++attempt) {
        SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), textHeight);
        RECT field{};
        GetWindowRect(box, &field);
        const int excess = (field.bottom - field.top) - fieldHeight;
        if (excess == 0) return;
        textHeight -= excess;
    }
}

// An editable box's text field is as tall as the box makes its items, and its text sits at the field's top: the
// field is made as tall as the text and centred in the box, where a choice-only box draws its text.
//
// And the field takes no more of what the user types or pastes than its line can show. Wine's text field keeps a
// character's place along the line in 16 bits: past 32,767 pixels from the line's start it draws a part of the text
// from elsewhere where the end should be, and the caret off the field. The field takes as many of the font's widest
// characters as stay within that: about 2,400 at 96 dpi and 1,600 at 144, where a date needs a few.
void FitTextField(HWND box, HFONT font) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (!GetComboBoxInfo(box, &info) || !info.hwndItem || info.hwndItem == box) return;
    TEXTMETRICW metrics{};
    const HDC dc = GetDC(info.hwndItem);
    const HGDIOBJ old = SelectObject(dc, font);
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(info.hwndItem, dc);
    constexpr LONG WidestLine = 32000;  // with room for the field's margins
    constexpr LONG FewestCharacters = 32;
    const LONG widest = std::max<LONG>(metrics.tmMaxCharWidth, 1);
    SendMessageW(box, CB_LIMITTEXT, static_cast<WPARAM>(std::max(WidestLine / widest, FewestCharacters)), 0);
    RECT client{};
    GetClientRect(box, &client);
    const int height = std::min(static_cast<int>(metrics.tmHeight), static_cast<int>(client.bottom));
    const int top = (client.bottom - height + 1) / 2;
    SetWindowPos(info.hwndItem, nullptr, info.rcItem.left, top, info.rcItem.right - info.rcItem.left, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// A box of the design is sized for Windows' Song face; where the face in use needs more for the box's widest text,
// the box grows by the pixels it lacks, to the right, and keeps its place. Gives those pixels for the box once it is
// the width given: its field is narrower than the box by the same pixels at any width, so the box is sized once.
int LackingWidth(HWND box, int width, std::u16string_view widestText, HFONT font, UINT dpi) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (!GetComboBoxInfo(box, &info)) return 0;
    RECT made{};
    GetWindowRect(box, &made);
    const int fieldWidth = width - ((made.right - made.left) - (info.rcItem.right - info.rcItem.left));
    const HDC dc = GetDC(box);
    const int textWidth = windows_text::TextWidth(dc, font, windows_text::Wide(widestText));
    ReleaseDC(box, dc);
    // The text field of an editable box gets all of its width: the design's boxes are narrow. A choice-only box
    // draws its text a little in from its field's edge.
    const bool editable = info.hwndItem && info.hwndItem != box;
    if (editable) SendMessageW(info.hwndItem, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    const int needed = textWidth + (editable ? 0 : Scaled(ChoiceTextInset, dpi));
    return std::max(0, needed - fieldWidth);
}

// A box's list shows whole items: given a height that holds no whole number of them, it cuts itself down to the
// items it holds whole, with a second move of its own. The list is a window of its own on the screen under Wine,
// and each of its moves costs about 0.8 ms there; the box places its list again at each change of its font, size
// or field. Gives the height the list would cut itself down to, so that each placing moves it once.
int WholeItemsHeight(HWND box, int listHeight) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (!GetComboBoxInfo(box, &info) || !info.hwndList) return listHeight;
    const auto itemHeight = static_cast<int>(SendMessageW(box, CB_GETITEMHEIGHT, 0, 0));
    // The list's border from its style: a list made without room has no client area to tell it by.
    RECT border{};
    AdjustWindowRectExForDpi(&border, static_cast<DWORD>(GetWindowLongPtrW(info.hwndList, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(info.hwndList, GWL_EXSTYLE)),
                             GetDpiForWindow(info.hwndList));
    const int borderHeight = border.bottom - border.top;
    const int room = listHeight - borderHeight;
    if (itemHeight <= 0 || room <= itemHeight) return listHeight;  // as the list leaves it
    return borderHeight + room / itemHeight * itemHeight;
}

}  // namespace

int FieldHeight(UINT dpi) {
    return Scaled(20, dpi);
}

int ListItemHeight(UINT dpi) {
    return Scaled(16, dpi);
}

void Layout(Dialog& dialog, UINT dpi, WindowPlace place) {
    dialog.layout.dpi = dpi;
    DialogFonts& fonts = dialog.fonts;
    DeleteObject(fonts.song);
    DeleteObject(fonts.kai);
    fonts.song = MakeFont(window_design::SongFont, fonts.songFace, dpi);
    fonts.kai = MakeFont(window_design::KaiFont, fonts.kaiFace, dpi);
    for (const auto& [id, place] : dialog.layout.design.controls) {
        const HWND control = GetDlgItem(dialog.window, id);
        if (!control) continue;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(IsGroupBox(id) ? fonts.kai : fonts.song), TRUE);
        int width = Scaled(place.right, dpi);
        int height = Scaled(place.bottom, dpi);
        const window_design::BoxDesign* box = BoxDesignOf(id);
        if (box) {
            SendMessageW(control, CB_SETITEMHEIGHT, 0, ListItemHeight(dpi));
            SendMessageW(control, CB_SETMINVISIBLE, window_design::VisibleListItems, 0);
            // A combo box's height is its field's and its dropped list's together: the list gets what the design's
            // height leaves beside the field as the box has it now, in whole items.
            RECT field{};
            GetWindowRect(control, &field);
            const int fieldNow = field.bottom - field.top;
            const int designed =
                FieldHeight(dpi) + window_design::VisibleListItems * ListItemHeight(dpi) + Scaled(2, dpi);
            height = fieldNow + WholeItemsHeight(control, designed - fieldNow);
            width += LackingWidth(control, width, box->widestText, fonts.song, dpi);
        }
        SetWindowPos(control, nullptr, Scaled(place.left, dpi), Scaled(place.top, dpi), width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (box) {
            FitFieldHeight(control, FieldHeight(dpi));
            FitTextField(control, fonts.song);
        }
    }
    RECT frame{0, 0, Scaled(dialog.layout.design.client.cx, dpi), Scaled(dialog.layout.design.client.cy, dpi)};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(dialog.window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(dialog.window, GWL_EXSTYLE));
    AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    // Sized and centred in one move where the window opens: each move of the dialog costs a round of messages.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (place == WindowPlace::CentredOnWorkArea &&
        GetMonitorInfoW(MonitorFromWindow(dialog.window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        SetWindowPos(dialog.window, nullptr, work.left + (work.right - work.left - width) / 2,
                     work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    SetWindowPos(dialog.window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace converter_dialog
