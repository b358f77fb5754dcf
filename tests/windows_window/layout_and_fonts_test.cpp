// The Windows window's layout in pixels at 96 dpi and scaled at any other, its fonts, the boxes' text in the middle
// of their fields and the groups' bold captions.
#include <cstdlib>

#include "design_controls.h"
#include "dialog_fonts.h"
#include "layout_file.h"
#include "window_harness.h"

namespace {

using namespace windows_window_harness;

RECT PlaceInClient(HWND dialog, HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The places the dialog's layout file gives its controls (converter_dialog.rc, read as the layout test reads it,
// apart from the program's own reading): pixels at 96 dpi, where the window must show them.
TEST(WindowsWindow, LayoutIsTheDesignsInPixelsAt96Dpi) {
    const layout_files::Layout design = layout_files::ReadRc(LUNAR_RC_FILE);
    for (const std::string& problem : design.problems) ADD_FAILURE() << LUNAR_RC_FILE << ": " << problem;
    ASSERT_TRUE(design.problems.empty() && design.client);
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    ASSERT_EQ(GetDpiForWindow(window.dialog), 96U);
    RECT client{};
    GetClientRect(window.dialog, &client);
    EXPECT_EQ(client.right, design.client->first);
    EXPECT_EQ(client.bottom, design.client->second);
    EXPECT_EQ(TextOf(window.dialog), L"岚舟阴阳历转换 1.0 ");
    const auto style = GetWindowLongW(window.dialog, GWL_STYLE);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);

    // Every control of the window by its name in the layout file, and the text it shows; a box's is the day's.
    struct Shown {
        int id;
        const char* name;
        const wchar_t* text;
    };
    const Shown controls[] = {
        {IDC_Frame1, "Frame1", L"请选择阳历日期"},
        {IDC_Cbl_Year, "Cbl_Year", nullptr},
        {IDC_Label3, "Label3", L"年"},
        {IDC_Cbl_Month, "Cbl_Month", nullptr},
        {IDC_Label4, "Label4", L"月"},
        {IDC_Cbl_day, "Cbl_day", nullptr},
        {IDC_Label7, "Label7", L"日"},
        {IDC_Command2, "Command2", L"阳历转阴历"},
        {IDC_Frame2, "Frame2", L"请选择阴历日期"},
        {IDC_Combo1, "Combo1", nullptr},
        {IDC_Label2_0, "Label2_0", L"年"},
        {IDC_Combo2, "Combo2", nullptr},
        {IDC_Label2_1, "Label2_1", L"月"},
        {IDC_Combo3, "Combo3", nullptr},
        {IDC_Command1, "Command1", L"阴历转阳历"},
    };
    EXPECT_EQ(design.controls.size(), std::size(controls)) << "the layout file holds controls not checked here";
    for (const Shown& control : controls) {
        SCOPED_TRACE(control.name);
        const auto designed = design.controls.find(control.name);
        ASSERT_NE(designed, design.controls.end()) << "the layout file has no control " << control.name;
        const layout_files::Place& place = designed->second.place;
        const RECT expected{place.left, place.top, place.left + place.width, place.top + place.height};
        const RECT shown = PlaceInClient(window.dialog, window.Control(control.id));
        EXPECT_EQ(shown.left, expected.left);
        EXPECT_EQ(shown.top, expected.top);
        EXPECT_EQ(shown.bottom, expected.bottom);
        if (ClassOf(window.Control(control.id)) == L"ComboBox") {
            // A box may grow by a pixel or two where the face in use needs them for its widest text.
            EXPECT_GE(shown.right, expected.right);
            EXPECT_LE(shown.right, expected.right + 2);
        } else {
            EXPECT_EQ(shown.right, expected.right);
        }
        if (control.text) {
            EXPECT_EQ(TextOf(window.Control(control.id)), control.text);
        }
    }
}

// At any DPI the window keeps the design's proportions: the client area, a box and a button scale with it, and
// the fonts keep their point sizes. Run at 96 dpi with the rest, and once more in a prefix at 144 dpi.
TEST(WindowsWindow, ScalesWithTheMonitorsDpi) {
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    const int dpi = static_cast<int>(GetDpiForWindow(window.dialog));
    const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
    RECT client{};
    GetClientRect(window.dialog, &client);
    EXPECT_EQ(client.right, scaled(238));
    EXPECT_EQ(client.bottom, scaled(191));
    const RECT button = PlaceInClient(window.dialog, window.Control(IDC_Command1));
    EXPECT_EQ(button.left, scaled(116));
    EXPECT_EQ(button.top, scaled(163));
    EXPECT_EQ(button.right - button.left, scaled(91));
    const RECT box = PlaceInClient(window.dialog, window.Control(IDC_Combo3));
    EXPECT_EQ(box.left, scaled(141));
    EXPECT_EQ(box.bottom - box.top, scaled(20));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window.Control(IDC_Cbl_Year), WM_GETFONT, 0, 0)), sizeof(font),
               &font);
    EXPECT_EQ(font.lfHeight, -MulDiv(90, dpi, 720));
    if (const char* expected = std::getenv("LUNAR_EXPECTED_DPI")) {
        EXPECT_EQ(dpi, std::atoi(expected));
    }
}

// Each box gives its closed list a height of whole items, and the list keeps it: given any other, a list cuts itself
// down to whole items, a second move of a window of its own at each placing of its box.
TEST(WindowsWindow, ListsKeepTheHeightTheirBoxesGiveThem) {
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    for (const auto& [id, name] : converter_dialog::BoxControls) {
        const HWND box = window.Control(id);
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(GetComboBoxInfo(box, &info) && info.hwndList) << id;
        RECT given{}, list{};
        SendMessageW(box, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&given));
        GetWindowRect(info.hwndList, &list);
        EXPECT_GT(list.bottom - list.top, SendMessageW(box, CB_GETITEMHEIGHT, 0, 0)) << id;
        EXPECT_EQ(list.bottom - list.top, given.bottom - given.top) << id;
    }
}

TEST(WindowsWindow, FontsAreTheSongAndKaiFacesOrTheirFallbacks) {
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    const auto faces = converter_dialog::FoundFontFaces(window.dialog);
    // One of the faces asked for, the first this system has: Wine's prefix has Linux's Chinese faces.
    const auto found = [](const auto& faces, const std::wstring& face) {
        return std::find(std::begin(faces), std::end(faces), Utf16(face)) != std::end(faces);
    };
    EXPECT_TRUE(found(window_design::SongFaces, faces.song)) << faces.song.size();
    EXPECT_TRUE(found(window_design::KaiFaces, faces.kai)) << faces.kai.size();

    const auto fontOf = [&](int id) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window.Control(id), WM_GETFONT, 0, 0)), sizeof(font), &font);
        return font;
    };
    const LOGFONTW box = fontOf(IDC_Cbl_Year), frame = fontOf(IDC_Frame2), button = fontOf(IDC_Command1);
    EXPECT_EQ(std::wstring(box.lfFaceName), faces.song);
    EXPECT_EQ(box.lfHeight, -12);  // 9 points at 96 dpi
    EXPECT_EQ(box.lfCharSet, GB2312_CHARSET);
    EXPECT_EQ(box.lfWeight, FW_NORMAL);
    EXPECT_EQ(std::wstring(frame.lfFaceName), faces.kai);
    EXPECT_EQ(frame.lfHeight, -14);  // 10.5 points
    EXPECT_EQ(frame.lfWeight, FW_BOLD);
    EXPECT_EQ(std::wstring(button.lfFaceName), faces.song);
}

// An editable box's text sits in the middle of its field, as a choice-only box draws its own, at any DPI.
TEST(WindowsWindow, BoxesCentreTheirText) {
    Window window;
    window.Open(std::chrono::year{2026} / 12 / 22);
    for (const int id : {IDC_Cbl_Year, IDC_Cbl_Month, IDC_Cbl_day, IDC_Combo1, IDC_Combo2, IDC_Combo3}) {
        SCOPED_TRACE(id);
        const HWND box = window.Control(id);
        RECT field{};
        GetWindowRect(box, &field);
        int textTop = 0, textBottom = 0;  // in screen pixels
        if (const HWND edit = Window::EditOf(box); edit && edit != box) {
            RECT format{};
            SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
            const TEXTMETRICW metrics = FontMetricsOf(edit);
            POINT top{0, format.top};
            ClientToScreen(edit, &top);
            textTop = top.y;
            textBottom = top.y + metrics.tmHeight;
        } else {
            COMBOBOXINFO info{};
            info.cbSize = sizeof(info);
            GetComboBoxInfo(box, &info);
            MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&info.rcItem), 2);
            textTop = info.rcItem.top;  // the item is drawn centred in this rectangle
            textBottom = info.rcItem.bottom;
        }
        // Twice the middles, so that a half pixel counts: within a pixel of each other.
        EXPECT_LE(std::abs((textTop + textBottom) - (field.top + field.bottom)), 2)
            << "text " << textTop << "-" << textBottom << " in the field " << field.top << "-" << field.bottom << " at "
            << GetDpiForWindow(window.dialog) << " dpi";
    }
}

// How much ink a text holds, as a stroke's weight shows: its pixels at least half as dark as black on the background,
// counted across the columns from the text's first dark pixel to its last (beside them a group's frame may run,
// lighter than any text).
class InkCounter {
public:
    explicit InkCounter(COLORREF background) : background_(GreyOf(background)) {}
    static int GreyOf(COLORREF colour) {
        return (GetRValue(colour) * 30 + GetGValue(colour) * 59 + GetBValue(colour) * 11) / 100;
    }
    // The ink of the text within place, of which dc shows the colours.
    long long InkIn(HDC dc, RECT place) const {
        std::vector<int> greys;
        int first = place.right, last = place.left - 1;
        for (int y = place.top; y < place.bottom; ++y) {
            for (int x = place.left; x < place.right; ++x) {
                const COLORREF colour = GetPixel(dc, x, y);
                greys.push_back(colour == CLR_INVALID ? background_ : GreyOf(colour));
                if (greys.back() < 100) first = std::min(first, x), last = std::max(last, x);
            }
        }
        long long ink = 0;
        const int width = place.right - place.left;
        for (std::size_t i = 0; i < greys.size() && width > 0; ++i) {
            const int x = place.left + static_cast<int>(i % static_cast<std::size_t>(width));
            if (x >= first && x <= last && greys[i] < background_ / 2) ++ink;
        }
        return ink;
    }

private:
    int background_;
};

// A group's caption as the window draws it, against the same text in the same face at the same size drawn
// regular on the same pink: the design's bold caption has clearly more ink pixels (half as many again), in the face
// the window found and in each of the fallback faces this system has (some are drawn from bitmap strikes at small
// sizes), at any DPI.
TEST(WindowsWindow, GroupCaptionsAreBold) {
    constexpr COLORREF Pink = RGB(255, 192, 192);
    const InkCounter counter(Pink);
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    const UINT dpi = GetDpiForWindow(window.dialog);
    std::vector<std::wstring> faces{L""};  // the window's own font first
    for (const std::u16string_view& face : window_design::KaiFaces) {
        const window_design::FontDesign alone{window_design::KaiFont.englishName, {&face, 1}, 105, true, false};
        if (const auto found = converter_dialog::FirstFaceFound(alone); found.name == Wide(face)) {
            faces.push_back(found.name);
        }
    }
    const HWND group = window.Control(IDC_Frame1);
    const auto usual = reinterpret_cast<HFONT>(SendMessageW(group, WM_GETFONT, 0, 0));
    for (const std::wstring& face : faces) {
        SCOPED_TRACE(testing::Message() << "face " << Narrow(face) << " at " << dpi << " dpi");
        const HFONT made =
            face.empty() ? nullptr : converter_dialog::MakeFont(window_design::KaiFont, {face, GB2312_CHARSET}, dpi);
        SendMessageW(group, WM_SETFONT, reinterpret_cast<WPARAM>(made ? made : usual), FALSE);
        RedrawWindow(group, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        Pump(window.dialog);
        const std::wstring caption = TextOf(group);
        const TEXTMETRICW metrics = FontMetricsOf(group);
        RECT band{};
        GetClientRect(group, &band);
        band.bottom = std::min(band.bottom, static_cast<LONG>(metrics.tmHeight + 2));
        const HDC dc = GetDC(group);
        const long long shown = counter.InkIn(dc, band);
        ReleaseDC(group, dc);

        LOGFONTW regular{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(group, WM_GETFONT, 0, 0)), sizeof(regular), &regular);
        EXPECT_EQ(regular.lfWeight, FW_BOLD);
        regular.lfWeight = FW_NORMAL;
        const HFONT font = CreateFontIndirectW(&regular);
        const HDC screen = GetDC(nullptr);
        const HDC memory = CreateCompatibleDC(screen);
        const HBITMAP picture = CreateCompatibleBitmap(screen, band.right, band.bottom);
        ReleaseDC(nullptr, screen);
        const HGDIOBJ oldPicture = SelectObject(memory, picture);
        const HGDIOBJ oldFont = SelectObject(memory, font);
        const HBRUSH pink = CreateSolidBrush(Pink);
        FillRect(memory, &band, pink);
        DeleteObject(pink);
        SetBkMode(memory, TRANSPARENT);
        SetTextColor(memory, GetSysColor(COLOR_WINDOWTEXT));
        TextOutW(memory, 0, 0, caption.c_str(), static_cast<int>(caption.size()));
        const long long drawnRegular = counter.InkIn(memory, band);
        SelectObject(memory, oldFont);
        SelectObject(memory, oldPicture);
        DeleteObject(picture);
        DeleteObject(font);
        DeleteDC(memory);
        SendMessageW(group, WM_SETFONT, reinterpret_cast<WPARAM>(usual), FALSE);
        if (made) DeleteObject(made);

        ASSERT_GT(drawnRegular, 0);
        EXPECT_GE(shown * 100, drawnRegular * 150)
            << "the caption's ink " << shown << ", drawn regular " << drawnRegular;
    }
    // The faces that Linux distributions ship, which Wine finds, are each among them: AR PL, Noto CJK and WenQuanYi
    // (scripts/lib.sh installs them for the Windows pass), not one of them alone.
    if (std::getenv("LUNAR_EXPECT_NO_CHINESE_FACE")) return;
    for (const std::wstring family : {L"AR PL", L"Noto", L"WenQuanYi"}) {
        EXPECT_TRUE(
            std::any_of(faces.begin(), faces.end(), [&](const std::wstring& face) { return face.starts_with(family); }))
            << "no face of " << Narrow(family) << " measured";
    }
}

}  // namespace
