// The Windows window's colours as drawn: the design's pink, and texts as dark as the design's.
#include "window_harness.h"

namespace {

using namespace windows_window_harness;

COLORREF PixelAt(HWND window, int x, int y) {
    const HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

TEST(WindowsWindow, WindowGroupsLabelsAndButtonsArePink) {
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    RedrawWindow(window.dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(window.dialog);
    constexpr COLORREF Pink = RGB(255, 192, 192);
    EXPECT_EQ(PixelAt(window.dialog, 1, 1), Pink);      // the window
    EXPECT_EQ(PixelAt(window.dialog, 20, 55), Pink);    // inside the solar group
    EXPECT_EQ(PixelAt(window.dialog, 230, 185), Pink);  // beside the last button
    for (const int id : {IDC_Command1, IDC_Command2}) {
        EXPECT_EQ(PixelAt(window.Control(id), 10, 5), Pink) << id;  // inside the border, above the caption
    }
    EXPECT_EQ(PixelAt(window.Control(IDC_Label7), 0, 11), Pink);  // the label is transparent
}

// The darkest grey (0 black, 255 white) of the pixels of a window inside a rectangle of its client area, as drawn
// now.
int DarkestGreyIn(HWND window, RECT place) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const HDC dc = GetDC(window);
    int darkest = 255;
    for (int y = place.top; y < place.bottom; ++y) {
        for (int x = place.left; x < place.right; ++x) {
            const COLORREF colour = GetPixel(dc, x, y);
            if (colour == CLR_INVALID) continue;
            darkest =
                std::min(darkest, (GetRValue(colour) * 30 + GetGValue(colour) * 59 + GetBValue(colour) * 11) / 100);
        }
    }
    ReleaseDC(window, dc);
    return darkest;
}

// Both captions are drawn in the text colour, black, not grey as a disabled button's.
TEST(WindowsWindow, ButtonCaptionsAreDark) {
    Window window;
    window.Open(std::chrono::year{2014} / 10 / 24);
    SetFocus(Window::EditOf(window.Control(IDC_Cbl_Year)));  // no focus frame on either button
    Pump(window.dialog);
    for (const int id : {IDC_Command1, IDC_Command2}) {
        RECT inside{};
        GetClientRect(window.Control(id), &inside);
        InflateRect(&inside, -4, -4);  // inside the border
        EXPECT_LE(DarkestGreyIn(window.Control(id), inside), 60) << id;
    }
}

// The lunar year 1899 is no item of the year list: the box draws it itself, as dark as a year of the list.
TEST(WindowsWindow, TheLunarYearOutsideTheListIsDrawn) {
    Window window;
    window.Open(std::chrono::year{1900} / 1 / 15);
    ASSERT_EQ(window.Shown(IDC_Combo1), u"1899");
    const HWND box = window.Control(IDC_Combo1);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(box, &info));
    const int outsideTheList = DarkestGreyIn(box, info.rcItem);
    window.Choose(IDC_Combo1, u"2014");
    SetFocus(window.Control(IDC_Command1));  // the field is drawn unselected, as before
    Pump(window.dialog);
    const int chosen = DarkestGreyIn(box, info.rcItem);
    EXPECT_LE(outsideTheList, 100);
    EXPECT_LE(std::abs(outsideTheList - chosen), 10) << outsideTheList << " against " << chosen;
}

}  // namespace
