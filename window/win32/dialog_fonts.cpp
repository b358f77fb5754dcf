#include "dialog_fonts.h"

#include <vector>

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

// Whether a face is drawn with grey smoothing at a size in pixels per em, as its 'gasp' table tells Windows (and
// Wine): a face without the table is smoothed at every size.
bool SmoothedAt(const FontFace& face, int pixelsPerEm) {
    const HFONT font =
        CreateFontW(-pixelsPerEm, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, face.charset, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.name.c_str());
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, font);
    constexpr DWORD gaspTag = 'g' | ('a' << 8) | ('s' << 16) | (static_cast<DWORD>('p') << 24);
    std::vector<unsigned char> table;
    if (const DWORD size = GetFontData(screen, gaspTag, 0, nullptr, 0); size != GDI_ERROR && size < 65536) {
        table.resize(size);
        if (GetFontData(screen, gaspTag, 0, table.data(), size) != size) table.clear();
    }
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    const auto word = [&](std::size_t at) { return at + 1 < table.size() ? (table[at] << 8) | table[at + 1] : 0; };
    if (table.size() < 4) return true;
    const std::size_t ranges = static_cast<std::size_t>(word(2));
    for (std::size_t range = 0; range < ranges && 4 + 4 * range + 3 < table.size(); ++range) {
        constexpr int doGrey = 0x0002;
        if (pixelsPerEm <= word(4 + 4 * range)) return (word(4 + 4 * range + 2) & doGrey) != 0;
    }
    return true;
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
    // has none. A bold face that has no bold of its own is made bold from its regular one; at a size the face
    // asks to be drawn crisp (WenQuanYi Zen Hei at 10.5 points and 96 dpi), the regular is drawn crisp from
    // bitmap strikes, and the bold made smooth from the outlines would carry hardly more ink: it is drawn crisp too.
    const int pixelsPerEm = MulDiv(font.tenthsOfPoints, static_cast<int>(dpi), 720);
    const DWORD quality =
        font.crisp || (font.bold && !SmoothedAt(face, pixelsPerEm)) ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY;
    return CreateFontW(-pixelsPerEm, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, face.charset,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH | FF_DONTCARE,
                       face.name.c_str());
}

}  // namespace converter_dialog
