#include "dialog_fonts.h"

#include "windows_text.h"

namespace converter_dialog {

namespace {

bool FaceExists(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

}  // namespace

FontFace FirstFaceFound(const window_design::FontDesign& font) {
    for (const std::u16string_view face : font.faces) {
        const std::wstring name = windows_text::Wide(face);
        if (FaceExists(name.c_str())) return {name, GB2312_CHARSET};
    }
    // None of the Chinese faces: the system's GUI face in its own character set shows every digit and the frames
    // whole. Asked for GB2312, which it lacks, a face lands on any face that has it, or on any face at all, even
    // one whose lines are so tall that the boxes show no digits.
    LOGFONTW gui{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
    return {gui.lfFaceName, DEFAULT_CHARSET};
}

HFONT MakeFont(const window_design::FontDesign& font, const FontFace& face, UINT dpi) {
    // Asking for no smoothing gives a crisp face the look of Windows' own bitmap strikes where the face in use
    // has none.
    const DWORD quality = font.crisp ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY;
    return CreateFontW(-MulDiv(font.tenthsOfPoints, static_cast<int>(dpi), 720), 0, 0, 0,
                       font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, face.charset, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH | FF_DONTCARE, face.name.c_str());
}

}  // namespace converter_dialog
