// The window's fonts on Windows: the first face of the design's fallback order that the system has, made at the
// monitor's DPI.
#pragma once

#include <windows.h>

#include <string>

#include "window_design.h"

namespace converter_dialog {

// A face and the character set to ask it for.
struct FontFace {
    std::wstring name;
    BYTE charset = GB2312_CHARSET;
};

// The first face of the font's fallback order that the system has, else the system's GUI face.
FontFace FirstFaceFound(const window_design::FontDesign& font);

HFONT MakeFont(const window_design::FontDesign& font, const FontFace& face, UINT dpi);

}  // namespace converter_dialog
