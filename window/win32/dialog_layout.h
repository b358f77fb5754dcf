// Places the dialog's controls at the monitor's DPI, in the window's fonts, from the template's 96-dpi pixels.
#pragma once

#include <windows.h>

#include "dialog_template.h"
#include "dialog_units.h"

namespace converter_dialog {

struct Dialog;

// Where the controls go: the template's places in the design's pixels, and the DPI they are placed at now.
struct LayoutState {
    TemplateLayout design;
    UINT dpi = DesignDpi;
};

// The height of a box's field, and of one item of its open list.
int FieldHeight(UINT dpi);
int ListItemHeight(UINT dpi);

// Where the window goes as it is laid out: where it is, or the middle of its monitor's work area.
enum class WindowPlace { Kept, CentredOnWorkArea };

// Fonts, positions and sizes for the DPI; the window's client area the design's.
void Layout(Dialog& dialog, UINT dpi, WindowPlace place = WindowPlace::Kept);

}  // namespace converter_dialog
