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

// The window's fonts, which the layout makes at the monitor's DPI, in the faces found as the window opened: the
// Song font of the controls and the Kai font of the group boxes.
struct DialogFonts {
    FontFace songFace, kaiFace;
    HFONT song = nullptr, kai = nullptr;

    DialogFonts() = default;
    DialogFonts(const DialogFonts&) = delete;
    DialogFonts& operator=(const DialogFonts&) = delete;
    ~DialogFonts() {
        DeleteObject(song);
        DeleteObject(kai);
    }
};

}  // namespace converter_dialog
