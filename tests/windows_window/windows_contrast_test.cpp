// Every text of the Windows window readable on the desktop it opens on: the contrast (WCAG's ratio of relative
// luminances) between each text's ink and the background behind it is at least 4.5:1. The desktop is the prefix's:
// its system colours in the registry, named by LUNAR_DESKTOP (default, dark, high-contrast-black or
// high-contrast-white). Wine cannot turn high contrast on, so the test answers in Windows' place with the flags
// Windows gives, and the window reads them as it reads Windows' own: on a desktop without high contrast the flags
// say that high contrast is available and no more.
// windows.h first: the other Windows headers build on it.
#include <windows.h>
// clang-format off
#include <commctrl.h>
// clang-format on
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "converter_dialog.h"
#include "dialog_colours.h"
#include "lunar_calendar.h"
#include "resource.h"
#include "text_contrast.h"
#include "window_design.h"
#include "window_test_text.h"
#include "windows_text.h"

namespace {

constexpr double ReadableContrast = text_contrast::Readable;

std::string DesktopName() {
    const char* name = std::getenv("LUNAR_DESKTOP");
    return name && *name ? name : "default";
}

bool HighContrastDesktop() {
    return DesktopName().starts_with("high-contrast");
}

// The flags of SPI_GETHIGHCONTRAST as Windows gives them where high contrast is on, or available and off.
DWORD HighContrastFlags(bool on) {
    return HCF_AVAILABLE | HCF_HOTKEYAVAILABLE | HCF_CONFIRMHOTKEY | (on ? HCF_HIGHCONTRASTON : 0);
}

bool highContrastSwitchedOn = false;
bool AnswerHighContrast() {
    return converter_dialog::HighContrastOnIn(HighContrastFlags(highContrastSwitchedOn));
}

text_contrast::Channels ChannelsOf(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

std::string Rgb(COLORREF colour) {
    return std::to_string(GetRValue(colour)) + "," + std::to_string(GetGValue(colour)) + "," +
           std::to_string(GetBValue(colour));
}

// Hands every waiting message to the window as the program's loop does.
void Pump(HWND dialog) {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (IsWindow(dialog) && IsDialogMessageW(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// How a picture is taken: with the whole window painted anew first, or as the window painted itself, only what it
// made to be painted painted now.
enum class Repaint { Forced, OwnOnly };

// The window's client area as it is drawn now, every control in it.
class Picture {
public:
    explicit Picture(HWND dialog, Repaint repaint = Repaint::Forced) : dialog_(dialog) {
        const UINT invalidate = repaint == Repaint::Forced ? RDW_INVALIDATE | RDW_ERASE : 0;
        RedrawWindow(dialog, nullptr, nullptr, invalidate | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump(dialog);
        RECT client{};
        GetClientRect(dialog, &client);
        width_ = client.right;
        height_ = client.bottom;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        const HDC screen = GetDC(dialog);
        const HDC memory = CreateCompatibleDC(screen);
        const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width_, height_, screen, 0, 0, SRCCOPY);
        GdiFlush();
        const auto* pixels = static_cast<const DWORD*>(bits);
        if (pixels) pixels_.assign(pixels, pixels + static_cast<std::size_t>(width_) * height_);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(dialog, screen);
    }

    // The pixels of a rectangle of a control's client area, as far as it lies in the window.
    std::vector<COLORREF> In(HWND control, RECT place) const {
        MapWindowPoints(control, dialog_, reinterpret_cast<POINT*>(&place), 2);
        std::vector<COLORREF> found;
        for (int y = std::max(0L, place.top); y < std::min<LONG>(height_, place.bottom); ++y) {
            for (int x = std::max(0L, place.left); x < std::min<LONG>(width_, place.right); ++x) {
                const DWORD pixel = pixels_.at(static_cast<std::size_t>(y) * width_ + x);
                found.push_back(RGB((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff));
            }
        }
        return found;
    }
    std::vector<COLORREF> All() const { return In(dialog_, RECT{0, 0, width_, height_}); }

    // Kept as a bitmap file in the folder LUNAR_PICTURES names, for a person to look at; nothing without it.
    void KeepAs(const std::string& name) const {
        const char* folder = std::getenv("LUNAR_PICTURES");
        if (!folder || pixels_.empty()) return;
        BITMAPINFOHEADER header{};
        header.biSize = sizeof(header);
        header.biWidth = width_;
        header.biHeight = -height_;
        header.biPlanes = 1;
        header.biBitCount = 32;
        header.biCompression = BI_RGB;
        const DWORD bytes = static_cast<DWORD>(pixels_.size() * sizeof(DWORD));
        BITMAPFILEHEADER file{};
        file.bfType = 0x4d42;  // "BM"
        file.bfOffBits = sizeof(file) + sizeof(header);
        file.bfSize = file.bfOffBits + bytes;
        if (FILE* out = std::fopen((std::string(folder) + "/" + name + ".bmp").c_str(), "wb")) {
            std::fwrite(&file, sizeof(file), 1, out);
            std::fwrite(&header, sizeof(header), 1, out);
            std::fwrite(pixels_.data(), 1, bytes, out);
            std::fclose(out);
        }
    }

private:
    HWND dialog_;
    int width_ = 0, height_ = 0;
    std::vector<DWORD> pixels_;
};

using Ink = text_contrast::Ink<COLORREF>;
Ink InkOf(const std::vector<COLORREF>& pixels) {
    std::map<COLORREF, int> counts;
    for (const COLORREF pixel : pixels) ++counts[pixel];
    return text_contrast::InkAmong(counts, ChannelsOf);
}

int Scaled(int pixels, HWND window) {
    return MulDiv(pixels, static_cast<int>(GetDpiForWindow(window)), 96);
}

// Where each text of the window stands: what it is, the control, and the rectangle of the control's client area.
struct TextPlace {
    std::string what;
    HWND control;
    RECT place;
    bool onDesignColour;  // labels, groups' titles and buttons; the boxes keep the system's colours
};

// A group's title: the middle of its text, between the frame's line to its left and to its right.
RECT TitleOf(HWND group) {
    const std::wstring title = windows_text::WindowText(group);
    const HDC dc = GetDC(group);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(group, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(group, dc);
    const int start = Scaled(8, group);
    return RECT{start + extent.cx / 4, 0, start + extent.cx * 3 / 4, extent.cy};
}

std::vector<TextPlace> TextsOf(HWND dialog) {
    std::vector<TextPlace> texts;
    for (const int id : {IDC_Label3, IDC_Label4, IDC_Label7, IDC_Label2_0, IDC_Label2_1}) {
        const HWND label = GetDlgItem(dialog, id);
        RECT client{};
        GetClientRect(label, &client);
        texts.push_back({"label " + std::to_string(id), label, client, true});
    }
    for (const int id : {IDC_Frame1, IDC_Frame2}) {
        texts.push_back({"group " + std::to_string(id), GetDlgItem(dialog, id), TitleOf(GetDlgItem(dialog, id)), true});
    }
    for (const int id : {IDC_Command1, IDC_Command2}) {
        const HWND button = GetDlgItem(dialog, id);
        RECT inside{};
        GetClientRect(button, &inside);
        InflateRect(&inside, -Scaled(5, button), -Scaled(5, button));  // inside the border and the focus frame
        texts.push_back({"button " + std::to_string(id), button, inside, true});
    }
    for (const int id : {IDC_Cbl_Year, IDC_Cbl_Month, IDC_Cbl_day, IDC_Combo1, IDC_Combo2, IDC_Combo3}) {
        const HWND box = GetDlgItem(dialog, id);
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (!GetComboBoxInfo(box, &info)) continue;
        if (info.hwndItem && info.hwndItem != box) {
            RECT client{};
            GetClientRect(info.hwndItem, &client);
            texts.push_back({"box " + std::to_string(id), info.hwndItem, client, false});
        } else {
            texts.push_back({"box " + std::to_string(id), box, info.rcItem, false});
        }
    }
    return texts;
}

COLORREF ColourOf(window_design::Colour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

class WindowsContrast : public testing::Test {
protected:
    HWND dialog = nullptr;

    void SetUp() override {
        highContrastSwitchedOn = HighContrastDesktop();
        converter_dialog::AnswerHighContrastWith(AnswerHighContrast);
        lunar_calendar::FillCalendarTables();
        dialog = converter_dialog::Create(GetModuleHandleW(nullptr), std::chrono::year{2014} / 10 / 24);
        ASSERT_TRUE(dialog);
        ShowWindow(dialog, SW_SHOW);
        SetForegroundWindow(dialog);
        UpdateWindow(dialog);
        Pump(dialog);
        // The focus in a box's text, with nothing selected: no focus frame on a button.
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(GetDlgItem(dialog, IDC_Cbl_Year), &info);
        SetFocus(info.hwndItem);
        SendMessageW(info.hwndItem, EM_SETSEL, 0, 0);
        // The pointer rests away from the buttons: the window in the screen's top left corner, the pointer in the
        // bottom right one, or in the middle where a display that cannot move it keeps it.
        SetWindowPos(dialog, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        for (const int id : {IDC_Command1, IDC_Command2}) SendMessageW(GetDlgItem(dialog, id), WM_MOUSELEAVE, 0, 0);
        Pump(dialog);
    }
    void TearDown() override {
        if (dialog && IsWindow(dialog)) DestroyWindow(dialog);
        converter_dialog::AnswerHighContrastWith(nullptr);
    }

    // Every text reads at 4.5:1 or more; on the design's colours while they are shown, else on the dialog's own.
    void ExpectEveryTextReadable(bool highContrast, const std::string& when, Repaint repaint = Repaint::Forced) {
        const Picture picture(dialog, repaint);
        picture.KeepAs(DesktopName() + "-" + when);
        for (const TextPlace& text : TextsOf(dialog)) {
            const Ink ink = InkOf(picture.In(text.control, text.place));
            EXPECT_GE(ink.contrast, ReadableContrast)
                << when << ": " << text.what << " in " << Rgb(ink.ink) << " on " << Rgb(ink.background);
            if (!text.onDesignColour) continue;
            const COLORREF expected =
                highContrast ? GetSysColor(COLOR_BTNFACE) : ColourOf(window_design::WindowColours.background);
            EXPECT_EQ(Rgb(ink.background), Rgb(expected)) << when << ": " << text.what;
        }
        if (!highContrast) return;
        // Under high contrast the window shows none of the design's colours.
        for (const window_design::Colour colour :
             {window_design::Pink, window_design::ButtonHot, window_design::ButtonPressed, window_design::ButtonBorder,
              window_design::FocusedButtonBorder}) {
            const std::vector<COLORREF> pixels = picture.All();
            EXPECT_EQ(std::count(pixels.begin(), pixels.end(), ColourOf(colour)), 0)
                << when << ": " << Rgb(ColourOf(colour));
        }
    }
};

TEST_F(WindowsContrast, EveryTextIsReadableOnTheDesktop) {
    ExpectEveryTextReadable(HighContrastDesktop(), DesktopName() + " desktop");
}

// Each box is drawn in one set of colours, the desktop's: its field is the desktop's window colour all over, not
// only behind its text, and its arrow sits on it as part of the box (under 3:1 from it, WCAG's least for telling
// parts apart), not a white button on a dark box; with the prefix's visual style, whatever its colours.
TEST_F(WindowsContrast, EveryBoxIsDrawnWholeInTheDesktopsColours) {
    const Picture picture(dialog);
    const COLORREF desktopField = GetSysColor(COLOR_WINDOW);
    for (const int id : {IDC_Cbl_Year, IDC_Cbl_Month, IDC_Cbl_day, IDC_Combo1, IDC_Combo2, IDC_Combo3}) {
        SCOPED_TRACE(id);
        const HWND box = GetDlgItem(dialog, id);
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof(parts);
        ASSERT_TRUE(GetComboBoxInfo(box, &parts));
        const Ink field = InkOf(picture.In(box, parts.rcItem));
        EXPECT_EQ(Rgb(field.background), Rgb(desktopField)) << "the box's field";
        const Ink arrow = InkOf(picture.In(box, parts.rcButton));
        EXPECT_LT(text_contrast::Contrast(ChannelsOf(arrow.background), ChannelsOf(desktopField)), 3.0)
            << "the arrow in " << Rgb(arrow.background) << " on a box in " << Rgb(desktopField);
    }
}

// A button under the pointer and a pressed one keep a readable caption.
TEST_F(WindowsContrast, HotAndPressedButtonsKeepReadableCaptions) {
    const HWND button = GetDlgItem(dialog, IDC_Command2);
    RECT inside{};
    GetClientRect(button, &inside);
    const LPARAM middle = MAKELPARAM(inside.right / 2, inside.bottom / 2);
    InflateRect(&inside, -Scaled(5, button), -Scaled(5, button));
    SendMessageW(button, WM_MOUSEMOVE, 0, middle);  // hot
    Pump(dialog);
    const Ink hot = InkOf(Picture(dialog).In(button, inside));
    EXPECT_GE(hot.contrast, ReadableContrast) << "hot: " << Rgb(hot.ink) << " on " << Rgb(hot.background);
    SendMessageW(button, BM_SETSTATE, TRUE, 0);  // held down
    Pump(dialog);
    const Ink pressed = InkOf(Picture(dialog).In(button, inside));
    SendMessageW(button, BM_SETSTATE, FALSE, 0);
    EXPECT_GE(pressed.contrast, ReadableContrast)
        << "pressed: " << Rgb(pressed.ink) << " on " << Rgb(pressed.background);
}

// The system colours a high-contrast theme sets, High Contrast Black's, and the desktop's own, put back however
// the test ends: Wine keeps them in the prefix.
constexpr std::array<int, 9> Elements{COLOR_WINDOW,   COLOR_WINDOWTEXT, COLOR_BTNFACE,
                                      COLOR_BTNTEXT,  COLOR_HIGHLIGHT,  COLOR_HIGHLIGHTTEXT,
                                      COLOR_3DSHADOW, COLOR_3DHILIGHT,  COLOR_GRAYTEXT};
using SystemColours = std::array<COLORREF, Elements.size()>;
constexpr SystemColours HighContrastBlack{RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 0, 0),
                                          RGB(255, 255, 255), RGB(26, 235, 255),  RGB(0, 0, 0),
                                          RGB(255, 255, 255), RGB(255, 255, 255), RGB(63, 242, 63)};
struct SystemColoursRestored {
    SystemColours colours{};
    SystemColoursRestored() {
        for (std::size_t i = 0; i < Elements.size(); ++i) colours.at(i) = GetSysColor(Elements.at(i));
    }
    ~SystemColoursRestored() { SetSysColors(static_cast<int>(Elements.size()), Elements.data(), colours.data()); }
    SystemColoursRestored(const SystemColoursRestored&) = delete;
    SystemColoursRestored& operator=(const SystemColoursRestored&) = delete;
};

// A user turns high contrast on while the window is open, and off again: Windows puts the theme's colours in place
// and tells every window, and the window follows each time, repainting itself: nothing else paints it anew.
TEST_F(WindowsContrast, FollowsHighContrastSwitchedOnAndOffWhileOpen) {
    if (HighContrastDesktop()) GTEST_SKIP() << "switched from the default desktop";
    ExpectEveryTextReadable(false, "before");
    const SystemColoursRestored before;
    const auto switchTo = [&](bool on, const SystemColours& colours) {
        // Wine repaints every window as the colours change, while the window still reads the theme as before; the
        // theme's flag follows, and from then on nothing but the window itself paints it anew.
        ASSERT_TRUE(SetSysColors(static_cast<int>(Elements.size()), Elements.data(), colours.data()));
        Pump(dialog);
        highContrastSwitchedOn = on;
        SendMessageW(dialog, WM_SYSCOLORCHANGE, 0, 0);
        SendMessageW(dialog, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
        Pump(dialog);
    };
    switchTo(true, HighContrastBlack);
    ExpectEveryTextReadable(true, "switched on", Repaint::OwnOnly);
    switchTo(false, before.colours);
    ExpectEveryTextReadable(false, "switched off", Repaint::OwnOnly);
}

}  // namespace
