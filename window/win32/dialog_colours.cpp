#include "dialog_colours.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include "design_controls.h"
#include "dialog_state.h"

namespace converter_dialog {

namespace {

bool (*highContrastAnswer)() = nullptr;

bool WindowsSaysHighContrast() {
    HIGHCONTRASTW settings{};
    settings.cbSize = sizeof(settings);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(settings), &settings, 0) &&
           HighContrastOnIn(settings.dwFlags);
}

// A visual style draws a box's frame, field and arrow in the style's own colours, while its text and the colour
// behind the text are the desktop's. Where the desktop's differ from the style's (a dark desktop, high contrast)
// a box would be white with a dark rectangle behind its text and a white arrow.
bool StyleDrawsOtherColoursThanTheDesktop(HWND dialog) {
    const HTHEME style = OpenThemeData(dialog, L"Edit");
    if (!style) return false;             // no style: the boxes are drawn in the desktop's colours already
    COLORREF field = RGB(255, 255, 255);  // a style that names no colour for its fields draws them white
    GetThemeColor(style, EP_EDITTEXT, ETS_NORMAL, TMT_FILLCOLOR, &field);
    CloseThemeData(style);
    return field != GetSysColor(COLOR_WINDOW);
}

// Each box drawn in one set of colours, the desktop's: without the style where it would draw others. A name of no
// style turns it off; the empty name is refused. The box's text field and list are windows of their own.
void DrawBoxesInTheDesktopsColours(Dialog& dialog) {
    const bool unstyled = StyleDrawsOtherColoursThanTheDesktop(dialog.window);
    if (unstyled == dialog.colours.boxesUnstyled) return;
    dialog.colours.boxesUnstyled = unstyled;
    const wchar_t* style = unstyled ? L" " : nullptr;
    for (const DesignControl& box : BoxControls) {
        const HWND control = GetDlgItem(dialog.window, box.id);
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof(parts);
        GetComboBoxInfo(control, &parts);
        for (const HWND part : {control, parts.hwndItem, parts.hwndList}) {
            if (part) SetWindowTheme(part, style, style);
        }
    }
}

}  // namespace

bool HighContrastOnIn(DWORD flags) {
    return (flags & HCF_HIGHCONTRASTON) != 0;
}

bool HighContrastOn() {
    return highContrastAnswer ? highContrastAnswer() : WindowsSaysHighContrast();
}

void AnswerHighContrastWith(bool (*answer)()) {
    highContrastAnswer = answer;
}

INT_PTR ColourBehindText(const ColourState& colours, UINT message, HDC dc) {
    if (message == WM_CTLCOLORSTATIC) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(
            dc, colours.highContrast ? GetSysColor(COLOR_WINDOWTEXT) : ColourOf(window_design::WindowColours.text));
    }
    return reinterpret_cast<INT_PTR>(colours.highContrast ? GetSysColorBrush(COLOR_BTNFACE) : colours.pinkBrush);
}

void TakeUpHighContrast(Dialog& dialog) {
    DrawBoxesInTheDesktopsColours(dialog);
    const bool on = HighContrastOn();
    if (on == dialog.colours.highContrast) return;
    dialog.colours.highContrast = on;
    // A visual style draws a group's title in its own text colour, whatever the dialog asks: under high contrast
    // the groups are drawn without one, in the colours above. (Windows' own high-contrast styles follow the theme's
    // colours anyway; others, such as Wine's, do not.) A name of no style turns it off; the empty name is refused.
    for (const DesignControl& group : GroupControls) {
        const wchar_t* style = on ? L" " : nullptr;
        SetWindowTheme(GetDlgItem(dialog.window, group.id), style, style);
    }
}

void FollowSystemColours(Dialog& dialog, UINT message) {
    TakeUpHighContrast(dialog);
    // The common controls keep the system's colours they painted with until they are told of the change.
    if (message == WM_SYSCOLORCHANGE) {
        for (HWND child = GetWindow(dialog.window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
        }
        if (dialog.tips.control) SendMessageW(dialog.tips.control, WM_SYSCOLORCHANGE, 0, 0);
    }
    RedrawWindow(dialog.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace converter_dialog
