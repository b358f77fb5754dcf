// The design's pixels and colours as Windows takes them: the design is drawn at 96 dpi and scaled to the monitor's.
#pragma once

#include <windows.h>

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

}  // namespace converter_dialog
