// The colours the dialog paints in: the design's pairs of a background and the text on it, or, while the system's
// high-contrast theme is on, only the system's own colours.
#pragma once

#include <windows.h>

#include "dialog_units.h"
#include "window_design.h"

namespace converter_dialog {

struct Dialog;

// The brush of the design's pink, and whether the dialog paints in the high-contrast theme's colours only.
struct ColourState {
    HBRUSH pinkBrush = CreateSolidBrush(ColourOf(window_design::WindowColours.background));
    bool highContrast = false;
    bool boxesUnstyled = false;  // the boxes drawn without the visual style, in the desktop's colours

    ColourState() = default;
    ColourState(const ColourState&) = delete;
    ColourState& operator=(const ColourState&) = delete;
    ~ColourState() { DeleteObject(pinkBrush); }
};

// Whether the system's high-contrast theme is on, as Windows tells it; the one place that asks.
bool HighContrastOn();

// Whether Windows' answer on high contrast (the flags of SPI_GETHIGHCONTRAST) says the theme is on: the other flags,
// HCF_AVAILABLE among them, say only what the user could do.
bool HighContrastOnIn(DWORD flags);

// For the tests: the answer HighContrastOn gives in place of Windows' (Wine cannot turn high contrast on), until it
// is handed back with nullptr.
void AnswerHighContrastWith(bool (*answer)());

// The answer to WM_CTLCOLORDLG or WM_CTLCOLORSTATIC: the design's pink behind the dialog, its labels and groups'
// titles, with the design's text on it; under high contrast the dialog's own colours, the system's.
INT_PTR ColourBehindText(const ColourState& colours, UINT message, HDC dc);

// Asks whether high contrast is on and makes the controls ready to be drawn in its colours, or in the design's;
// the boxes in the desktop's colours whole, where the visual style would draw others.
void TakeUpHighContrast(Dialog& dialog);

// The system's colours or its high-contrast theme changed: the dialog takes up the new state and paints itself and
// every control again.
void FollowSystemColours(Dialog& dialog, UINT message);

}  // namespace converter_dialog
