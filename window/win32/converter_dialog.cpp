#include "converter_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "converter_form.h"
#include "lunar_calendar.h"
#include "named_box_accessible.h"
#include "resource.h"
#include "windows_text.h"

namespace converter_dialog {

namespace {

using converter_form::FormBox;

constexpr COLORREF Pink = RGB(255, 192, 192);
constexpr COLORREF PinkHot = RGB(255, 208, 208);
constexpr COLORREF PinkPressed = RGB(232, 168, 168);
constexpr COLORREF ButtonBorder = RGB(150, 105, 105);
constexpr COLORREF FocusedButtonBorder = RGB(110, 60, 60);
constexpr int DesignDpi = 96;
constexpr int VisibleListItems = 12;
constexpr int ChoiceTextInset = 2;  // a choice-only box draws its text this far into its field
constexpr UINT AddTipsMessage = WM_APP + 1;
constexpr UINT RefreshTipMessage = WM_APP + 2;

using windows_text::Utf16;
using windows_text::Wide;
using windows_text::WindowText;

int Scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), DesignDpi);
}

// The positions and sizes the dialog template gives its controls, read from the template itself: they are the
// design's pixels at 96 dpi (see converter_dialog.rc), not dialog units.
struct TemplateLayout {
    SIZE client{};
    std::map<int, RECT> controls;  // identifier -> left, top, width, height
};

// A template string field: none, an ordinal, or a string ending in a zero unit. Gives nullptr where the field
// would run past the template's end.
const WORD* SkipStringOrOrdinal(const WORD* field, const WORD* end) {
    if (!field || field >= end) return nullptr;
    if (*field == 0x0000) return field + 1;
    if (*field == 0xFFFF) return end - field >= 2 ? field + 2 : nullptr;
    while (field < end && *field != 0) ++field;
    return field < end ? field + 1 : nullptr;
}

const WORD* AlignToDword(const WORD* position, const BYTE* start) {
    const auto offset = static_cast<std::size_t>(reinterpret_cast<const BYTE*>(position) - start);
    return reinterpret_cast<const WORD*>(start + ((offset + 3) & ~std::size_t{3}));
}

std::optional<TemplateLayout> ReadTemplateLayout(HINSTANCE instance) {
    const HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(IDD_FORM1), MAKEINTRESOURCEW(5));  // RT_DIALOG
    if (!resource) return std::nullopt;
    const HGLOBAL loaded = LoadResource(instance, resource);
    const auto* start = static_cast<const BYTE*>(LockResource(loaded));
    const DWORD size = SizeofResource(instance, resource);
    if (!start || size < 26) return std::nullopt;
    const auto* words = reinterpret_cast<const WORD*>(start);
    if (words[0] != 1 || words[1] != 0xFFFF) return std::nullopt;  // DLGTEMPLATEEX only
    // dlgVer, signature, helpID (2 words), exStyle (2), style (2), item count, x, y, cx, cy.
    const DWORD style = MAKELONG(words[6], words[7]);
    const WORD itemCount = words[8];
    TemplateLayout layout;
    layout.client = {static_cast<SHORT>(words[11]), static_cast<SHORT>(words[12])};
    const WORD* const end = reinterpret_cast<const WORD*>(start + size);
    const WORD* field = words + 13;
    field = SkipStringOrOrdinal(field, end);  // menu
    field = SkipStringOrOrdinal(field, end);  // class
    field = SkipStringOrOrdinal(field, end);  // caption
    if (field && (style & (DS_SETFONT | DS_SHELLFONT))) {
        field = end - field > 3 ? field + 3 : nullptr;  // point size, weight, italic and character set
        field = SkipStringOrOrdinal(field, end);
    }
    for (WORD item = 0; item < itemCount; ++item) {
        if (!field) return std::nullopt;
        field = AlignToDword(field, start);
        if (reinterpret_cast<const BYTE*>(field) + 26 > start + size) return std::nullopt;
        // helpID (2 words), exStyle (2), style (2), x, y, cx, cy, id (2).
        const RECT place{static_cast<SHORT>(field[6]), static_cast<SHORT>(field[7]), static_cast<SHORT>(field[8]),
                         static_cast<SHORT>(field[9])};
        const int id = static_cast<int>(MAKELONG(field[10], field[11]));
        layout.controls[id] = place;
        field += 12;
        field = SkipStringOrOrdinal(field, end);  // class
        field = SkipStringOrOrdinal(field, end);  // text
        if (!field || field >= end) return std::nullopt;
        const WORD extra = *field++;
        if (reinterpret_cast<const BYTE*>(field) + extra > start + size) return std::nullopt;
        field = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(field) + extra);
    }
    return layout;
}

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

// A face and the character set to ask it for.
struct FontFace {
    std::wstring name;
    BYTE charset = GB2312_CHARSET;
};

FontFace FirstFaceFound(std::span<const std::u16string_view> faces) {
    for (const std::u16string_view face : faces) {
        if (FaceExists(Wide(face).c_str())) return {Wide(face), GB2312_CHARSET};
    }
    // None of the Chinese faces: the system's GUI face in its own character set shows every digit and the frames
    // whole. Asked for GB2312, which it lacks, a face lands on any face that has it, or on any face at all, even
    // one whose lines are so tall that the boxes show no digits.
    LOGFONTW gui{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
    return {gui.lfFaceName, DEFAULT_CHARSET};
}

// Windows draws its Song face at 9 points from the face's bitmap strikes, black and crisp; asking for no
// smoothing gives the same look where the face in use has no such strikes.
HFONT MakeFont(const FontFace& face, int tenthsOfPoints, bool bold, UINT dpi, DWORD quality) {
    return CreateFontW(-MulDiv(tenthsOfPoints, static_cast<int>(dpi), 720), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE,
                       FALSE, FALSE, face.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality,
                       DEFAULT_PITCH | FF_DONTCARE, face.name.c_str());
}

// One of the window's boxes as the form sees it. A choice-only box shows a text outside its list (the lunar
// year 1899) by drawing it itself, for Windows' choice-only boxes show nothing but their items.
class Win32FormBox : public FormBox {
public:
    Win32FormBox(HWND box, bool editable) : box_(box), editable_(editable) {}

    std::u16string ShownText() const override {
        if (editable_) return Utf16(WindowText(box_));
        const int index = CurrentIndex();
        return index < 0 ? outsideTheList_ : ItemText(index);
    }
    void ShowText(std::u16string_view text) override {
        if (editable_) {
            SetWindowTextW(box_, Wide(text).c_str());
            return;
        }
        const int index = FindItem(text);
        outsideTheList_ = index < 0 ? std::u16string(text) : std::u16string();
        SendMessageW(box_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        InvalidateRect(box_, nullptr, TRUE);
    }
    int ItemCount() const override { return static_cast<int>(SendMessageW(box_, CB_GETCOUNT, 0, 0)); }
    std::u16string ItemText(int index) const override {
        const auto length = SendMessageW(box_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
        if (length == CB_ERR) return {};
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(box_, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return Utf16(text);
    }
    int FindItem(std::u16string_view text) const override {
        // The box's own search ignores case and matches prefixes; the form wants the item equal to the text.
        const int count = ItemCount();
        for (int i = 0; i < count; ++i) {
            if (ItemText(i) == text) return i;
        }
        return -1;
    }
    int CurrentIndex() const override { return static_cast<int>(SendMessageW(box_, CB_GETCURSEL, 0, 0)); }
    void SelectItem(int index) override {
        outsideTheList_.clear();
        SendMessageW(box_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    void MarkCurrentItem(int index) override {
        if (!editable_) return SelectItem(index);
        // Selecting an item writes its text into the box: the text shown and the caret are put back.
        const std::wstring shown = WindowText(box_);
        DWORD selectionStart = 0, selectionEnd = 0;
        SendMessageW(box_, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&selectionStart),
                     reinterpret_cast<LPARAM>(&selectionEnd));
        SendMessageW(box_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        if (WindowText(box_) != shown) SetWindowTextW(box_, shown.c_str());
        SendMessageW(box_, CB_SETEDITSEL, 0, MAKELPARAM(selectionStart, selectionEnd));
    }
    void ReplaceItems(const std::vector<std::u16string>& items) override {
        SendMessageW(box_, WM_SETREDRAW, FALSE, 0);
        SendMessageW(box_, CB_RESETCONTENT, 0, 0);
        SendMessageW(box_, CB_INITSTORAGE, items.size(), items.size() * 8);
        for (const auto& item : items) {
            SendMessageW(box_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
        }
        SendMessageW(box_, WM_SETREDRAW, TRUE, 0);
        outsideTheList_.clear();
        InvalidateRect(box_, nullptr, TRUE);
    }

    HWND Handle() const { return box_; }
    bool Editable() const { return editable_; }
    const std::u16string& OutsideTheList() const { return outsideTheList_; }

private:
    HWND box_;
    bool editable_;
    std::u16string outsideTheList_;
};

// The message box speaks the window's language and face whatever the system's: its one button reads 确定, and
// its text and button are in the window's Song face (the system's message face may have no Chinese at all).
HHOOK messageBoxHook = nullptr;
HFONT messageBoxFont = nullptr;

// How wide the box must be for its whole caption in the system's caption face: the parts of the frame beside its
// title bar, and in the title bar the caption, the close button and a margin.
int WidthForCaption(HWND box) {
    const UINT dpi = GetDpiForWindow(box);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    TITLEBARINFO titleBar{};
    titleBar.cbSize = sizeof(titleBar);
    RECT frame{};
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi) ||
        !GetTitleBarInfo(box, &titleBar) || !GetWindowRect(box, &frame)) {
        return 0;
    }
    const HFONT captionFont = CreateFontIndirectW(&metrics.lfCaptionFont);
    const std::wstring caption = WindowText(box);
    SIZE extent{};
    const HDC dc = GetDC(box);
    const HGDIOBJ old = SelectObject(dc, captionFont);
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    DeleteObject(captionFont);
    const int besideTitleBar = (frame.right - frame.left) - (titleBar.rcTitleBar.right - titleBar.rcTitleBar.left);
    return besideTitleBar + extent.cx + GetSystemMetricsForDpi(SM_CXSIZE, dpi) + Scaled(8, dpi);
}

// The box was laid out for the system's face and sized to its text and button: in the Song face its text may need
// more room, and its caption may need more than both; the box gets what they lack.
void FitMessageBoxToText(HWND box) {
    HWND text = nullptr, button = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        const bool shown = GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE;
        if (lstrcmpiW(className, L"Button") == 0 && shown) button = child;
        if (lstrcmpiW(className, L"Static") == 0 && GetWindowTextLengthW(child) > 0) text = child;
    }
    if (!text || !button) return;
    const std::wstring message = WindowText(text);
    RECT needed{};
    const HDC dc = GetDC(text);
    const auto textFont = reinterpret_cast<HGDIOBJ>(SendMessageW(text, WM_GETFONT, 0, 0));
    const HGDIOBJ old = SelectObject(dc, textFont ? textFont : GetStockObject(DEFAULT_GUI_FONT));
    DrawTextW(dc, message.c_str(), static_cast<int>(message.size()), &needed, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(text, dc);
    RECT place{};
    GetWindowRect(text, &place);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
    const int textLacking = (needed.right - needed.left) - (place.right - place.left);
    if (textLacking > 0) {
        SetWindowPos(text, nullptr, 0, 0, place.right - place.left + textLacking, place.bottom - place.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT frame{}, client{}, buttonPlace{};
    GetWindowRect(box, &frame);
    GetClientRect(box, &client);
    const int lacking = std::max({textLacking, WidthForCaption(box) - static_cast<int>(frame.right - frame.left), 0});
    if (lacking == 0) return;
    SetWindowPos(box, nullptr, frame.left - lacking / 2, frame.top, frame.right - frame.left + lacking,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(button, &buttonPlace);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&buttonPlace), 2);
    const int clientWidth = client.right + lacking;
    SetWindowPos(button, nullptr, (clientWidth - (buttonPlace.right - buttonPlace.left)) / 2, buttonPlace.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK DressMessageBox(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        const std::wstring button = Wide(converter_form::MessageBoxButton);
        for (const int id : {IDOK, IDCANCEL}) {
            if (GetDlgItem(box, id)) SetDlgItemTextW(box, id, button.c_str());
        }
        for (HWND child = GetWindow(box, GW_CHILD); child && messageBoxFont; child = GetWindow(child, GW_HWNDNEXT)) {
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(messageBoxFont), TRUE);
        }
        FitMessageBoxToText(box);
        UnhookWindowsHookEx(messageBoxHook);
        messageBoxHook = nullptr;
        return 0;
    }
    return CallNextHookEx(messageBoxHook, code, wParam, lParam);
}

// Everything the window holds while it lives: the form, its boxes, fonts and the pink brush.
struct Dialog {
    HWND window = nullptr;
    UINT dpi = DesignDpi;
    TemplateLayout layout;
    FontFace songFace, kaiFace;
    HFONT songFont = nullptr, kaiFont = nullptr;
    HBRUSH pinkBrush = CreateSolidBrush(Pink);
    HICON smallIcon = nullptr, largeIcon = nullptr;
    std::unique_ptr<Win32FormBox> Cbl_Year, Cbl_Month, Cbl_day, Combo1, Combo2, Combo3;
    std::unique_ptr<converter_form::ConverterForm> form;
    HWND tips = nullptr;   // the tooltip control, a window of its own that the dialog owns
    std::wstring tipText;  // the text of the tip now open

    ~Dialog() {
        DeleteObject(songFont);
        DeleteObject(kaiFont);
        DeleteObject(pinkBrush);
        if (smallIcon) DestroyIcon(smallIcon);
        if (largeIcon) DestroyIcon(largeIcon);
    }

    Win32FormBox* BoxOf(HWND control) const {
        for (Win32FormBox* box :
             {Cbl_Year.get(), Cbl_Month.get(), Cbl_day.get(), Combo1.get(), Combo2.get(), Combo3.get()}) {
            if (box && box->Handle() == control) return box;
        }
        return nullptr;
    }
};

Dialog* DialogOf(HWND window) {
    return reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
}

int FieldHeight(UINT dpi) {
    return Scaled(20, dpi);
}

int ListItemHeight(UINT dpi) {
    return Scaled(16, dpi);
}

// The field of a combo box is its text's height and a border of the system's own width around it: the text's
// height is set until the field has the height wanted.
void FitFieldHeight(HWND box, int fieldHeight) {
    int textHeight = fieldHeight - 6;
    for (int attempt = 0; attempt < 4; ++attempt) {
        SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), textHeight);
        RECT field{};
        GetWindowRect(box, &field);
        const int excess = (field.bottom - field.top) - fieldHeight;
        if (excess == 0) return;
        textHeight -= excess;
    }
}

// An editable box's text field is as tall as the box makes its items, and its text sits at the field's top: the
// field is made as tall as the text and centred in the box, where a choice-only box draws its text.
void CentreEditText(HWND box, HFONT font) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (!GetComboBoxInfo(box, &info) || !info.hwndItem || info.hwndItem == box) return;
    TEXTMETRICW metrics{};
    const HDC dc = GetDC(info.hwndItem);
    const HGDIOBJ old = SelectObject(dc, font);
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(info.hwndItem, dc);
    RECT client{};
    GetClientRect(box, &client);
    const int height = std::min(static_cast<int>(metrics.tmHeight), static_cast<int>(client.bottom));
    const int top = (client.bottom - height + 1) / 2;
    SetWindowPos(info.hwndItem, nullptr, info.rcItem.left, top, info.rcItem.right - info.rcItem.left, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The six boxes: their identifiers, their names in the window design, and what screen readers call them.
struct DesignBox {
    int id;
    std::u16string_view name;
    const wchar_t* accessibleName;
};
constexpr DesignBox Boxes[] = {{IDC_Cbl_Year, u"Cbl_Year", L"阳历年"}, {IDC_Cbl_Month, u"Cbl_Month", L"阳历月"},
                               {IDC_Cbl_day, u"Cbl_day", L"阳历日"},   {IDC_Combo1, u"Combo1", L"阴历年"},
                               {IDC_Combo2, u"Combo2", L"阴历月"},     {IDC_Combo3, u"Combo3", L"阴历日"}};

// A box of the design is sized for Windows' Song face; where the face in use needs more for the box's widest text,
// the box grows by the pixels it lacks, to the right, and keeps its place. Gives those pixels.
int LackingWidth(HWND box, std::u16string_view widestText, HFONT font, UINT dpi) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (!GetComboBoxInfo(box, &info)) return 0;
    const HDC dc = GetDC(box);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE text{};
    const std::wstring wide = Wide(widestText);
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &text);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    // The text field of an editable box gets all of its width: the design's boxes are narrow. A choice-only box
    // draws its text a little in from its field's edge.
    const bool editable = info.hwndItem && info.hwndItem != box;
    if (editable) SendMessageW(info.hwndItem, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    const int needed = static_cast<int>(text.cx) + (editable ? 0 : Scaled(ChoiceTextInset, dpi));
    return std::max(0, needed - static_cast<int>(info.rcItem.right - info.rcItem.left));
}

std::u16string_view WidestTextOf(int id) {
    for (const DesignBox& box : Boxes) {
        if (box.id != id) continue;
        for (const auto& widest : converter_form::WidestTexts) {
            if (widest.box == box.name) return widest.text;
        }
    }
    return {};
}

// Fonts, positions and sizes for the monitor's DPI, from the template's 96-dpi pixels.
void Layout(Dialog& dialog, UINT dpi) {
    dialog.dpi = dpi;
    DeleteObject(dialog.songFont);
    DeleteObject(dialog.kaiFont);
    dialog.songFont = MakeFont(dialog.songFace, 90, false, dpi, NONANTIALIASED_QUALITY);
    dialog.kaiFont = MakeFont(dialog.kaiFace, 105, true, dpi, DEFAULT_QUALITY);
    for (const auto& [id, place] : dialog.layout.controls) {
        const HWND control = GetDlgItem(dialog.window, id);
        if (!control) continue;
        const bool frame = id == IDC_Frame1 || id == IDC_Frame2;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(frame ? dialog.kaiFont : dialog.songFont), TRUE);
        int height = Scaled(place.bottom, dpi);
        wchar_t className[16] = {};
        GetClassNameW(control, className, 16);
        const bool comboBox = lstrcmpiW(className, L"ComboBox") == 0;
        if (comboBox) {
            SendMessageW(control, CB_SETITEMHEIGHT, 0, ListItemHeight(dpi));
            SendMessageW(control, CB_SETMINVISIBLE, VisibleListItems, 0);
            // A combo box's height is its field's and its dropped list's together.
            height = FieldHeight(dpi) + VisibleListItems * ListItemHeight(dpi) + Scaled(2, dpi);
        }
        SetWindowPos(control, nullptr, Scaled(place.left, dpi), Scaled(place.top, dpi), Scaled(place.right, dpi),
                     height, SWP_NOZORDER | SWP_NOACTIVATE);
        if (comboBox) {
            if (const int lacking = LackingWidth(control, WidestTextOf(id), dialog.songFont, dpi); lacking > 0) {
                SetWindowPos(control, nullptr, 0, 0, Scaled(place.right, dpi) + lacking, height,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            FitFieldHeight(control, FieldHeight(dpi));
            CentreEditText(control, dialog.songFont);
        }
    }
    RECT frame{0, 0, Scaled(dialog.layout.client.cx, dpi), Scaled(dialog.layout.client.cy, dpi)};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(dialog.window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(dialog.window, GWL_EXSTYLE));
    AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
    SetWindowPos(dialog.window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CentreOnWorkArea(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    RECT frame{};
    GetWindowRect(window, &frame);
    const RECT& work = monitor.rcWork;
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowWrongDateMessage(HWND window, HFONT font, std::u16string_view message) {
    messageBoxFont = font;
    messageBoxHook = SetWindowsHookExW(WH_CBT, DressMessageBox, nullptr, GetCurrentThreadId());
    MessageBoxW(window, Wide(message).c_str(), WindowText(window).c_str(), MB_OK);
    if (messageBoxHook) UnhookWindowsHookEx(messageBoxHook);
    messageBoxHook = nullptr;
}

// The buttons are pink, as the window is; with visual styles on, a push button ignores its background colour,
// so each paints itself: face, border, caption, focus and pressed state.
LRESULT PaintButton(const Dialog& dialog, const NMCUSTOMDRAW& draw) {
    if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
    const HDC dc = draw.hdc;
    RECT face = draw.rc;
    const bool pressed = draw.uItemState & CDIS_SELECTED;
    const bool focused = draw.uItemState & CDIS_FOCUS;
    const bool hot = draw.uItemState & CDIS_HOT;
    const HBRUSH border = CreateSolidBrush(focused ? FocusedButtonBorder : ButtonBorder);
    FillRect(dc, &face, border);
    DeleteObject(border);
    const int borderWidth = Scaled(focused ? 2 : 1, dialog.dpi);
    InflateRect(&face, -borderWidth, -borderWidth);
    const HBRUSH fill = CreateSolidBrush(pressed ? PinkPressed : hot ? PinkHot : Pink);
    FillRect(dc, &face, fill);
    DeleteObject(fill);
    const std::wstring caption = WindowText(draw.hdr.hwndFrom);
    const HGDIOBJ oldFont = SelectObject(dc, dialog.songFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT text = face;
    if (pressed) OffsetRect(&text, 1, 1);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    const auto uiState = SendMessageW(draw.hdr.hwndFrom, WM_QUERYUISTATE, 0, 0);
    if (focused && !(uiState & UISF_HIDEFOCUS)) {
        InflateRect(&face, -Scaled(2, dialog.dpi), -Scaled(2, dialog.dpi));
        DrawFocusRect(dc, &face);
    }
    return CDRF_SKIPDEFAULT;
}

// The choice-only boxes draw their items, and the text they show outside their list.
void DrawChoiceBoxItem(const Dialog& dialog, const DRAWITEMSTRUCT& item) {
    const Win32FormBox* box = dialog.BoxOf(item.hwndItem);
    std::u16string text;
    if (item.itemID == static_cast<UINT>(-1)) {
        if (box) text = box->OutsideTheList();
    } else if (box) {
        text = box->ItemText(static_cast<int>(item.itemID));
    }
    // In the open list the item under the pointer is highlighted; in the box's own field only while it has the focus.
    const bool inField = item.itemState & ODS_COMBOBOXEDIT;
    const bool selected = (item.itemState & ODS_SELECTED) && (!inField || (item.itemState & ODS_FOCUS));
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT place = item.rcItem;
    place.left += Scaled(ChoiceTextInset, dialog.dpi);
    const std::wstring wide = Wide(text);
    DrawTextW(item.hDC, wide.c_str(), static_cast<int>(wide.size()), &place, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (item.itemState & ODS_FOCUS && item.itemState & ODS_COMBOBOXEDIT) DrawFocusRect(item.hDC, &item.rcItem);
}

// The group a control belongs to, by the design: the solar boxes and their group, or the lunar ones.
bool InSolarGroup(int id) {
    return id == IDC_Frame1 || id == IDC_Cbl_Year || id == IDC_Cbl_Month || id == IDC_Cbl_day;
}
bool InLunarGroup(int id) {
    return id == IDC_Frame2 || id == IDC_Combo1 || id == IDC_Combo2 || id == IDC_Combo3;
}

std::u16string TipOf(const Dialog& dialog, int id) {
    if (InSolarGroup(id)) return dialog.form->SolarGroupTip();
    if (InLunarGroup(id)) return dialog.form->LunarGroupTip();
    return {};
}

// The tooltip control: one tool for each box (and the text field inside an editable one), and one for each group's
// rectangle, which the dialog itself receives the mouse for. The text is asked for when a tip opens.
void AddTips(Dialog& dialog, HINSTANCE instance) {
    dialog.tips =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog.window, nullptr, instance, nullptr);
    if (!dialog.tips) return;
    const auto add = [&](UINT flags, UINT_PTR id, RECT place) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = flags | TTF_SUBCLASS;
        tool.hwnd = dialog.window;
        tool.uId = id;
        tool.rect = place;
        tool.hinst = instance;
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(dialog.tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    };
    for (const int frame : {IDC_Frame1, IDC_Frame2}) add(0, static_cast<UINT_PTR>(frame), RECT{});
    for (const DesignBox& designBox : Boxes) {
        const HWND box = GetDlgItem(dialog.window, designBox.id);
        add(TTF_IDISHWND, reinterpret_cast<UINT_PTR>(box), RECT{});
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (GetComboBoxInfo(box, &info) && info.hwndItem && info.hwndItem != box) {
            add(TTF_IDISHWND, reinterpret_cast<UINT_PTR>(info.hwndItem), RECT{});
        }
    }
}

// The groups' tools cover the groups' rectangles, and the tips' text is in the Song face, at the monitor's DPI.
void PlaceTips(const Dialog& dialog) {
    if (!dialog.tips) return;
    SendMessageW(dialog.tips, WM_SETFONT, reinterpret_cast<WPARAM>(dialog.songFont), TRUE);
    // A tooltip breaks its text at line breaks only once it has a maximum width; this one is far wider than any line
    // of the tips, so they break there and nowhere else.
    SendMessageW(dialog.tips, TTM_SETMAXTIPWIDTH, 0, Scaled(400, dialog.dpi));
    for (const int frame : {IDC_Frame1, IDC_Frame2}) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = dialog.window;
        tool.uId = static_cast<UINT_PTR>(frame);
        GetWindowRect(GetDlgItem(dialog.window, frame), &tool.rect);
        MapWindowPoints(nullptr, dialog.window, reinterpret_cast<POINT*>(&tool.rect), 2);
        SendMessageW(dialog.tips, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// The identifier of the control a tool stands for: a group, or a box (the text field inside one stands for it).
int ToolControlId(const Dialog& dialog, UINT flags, UINT_PTR toolId) {
    if (!(flags & TTF_IDISHWND)) return static_cast<int>(toolId);
    HWND control = reinterpret_cast<HWND>(toolId);
    if (GetParent(control) != dialog.window) control = GetParent(control);
    return GetDlgCtrlID(control);
}

// A tip opens: its text, for what the boxes show now; none where the text is empty.
void FillTip(Dialog& dialog, NMTTDISPINFOW& request) {
    dialog.tipText = Wide(TipOf(dialog, ToolControlId(dialog, request.uFlags, request.hdr.idFrom)));
    request.lpszText = dialog.tipText.data();
}

// Over an open list the wheel scrolls the list by the system's wheel lines and chooses nothing, as Windows' own
// lists do; Wine's boxes would step the choice instead, behind the form's back.
void ScrollOpenList(HWND box, int notches) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (notches == 0 || !GetComboBoxInfo(box, &info) || !info.hwndList) return;
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    const int step = static_cast<int>(std::min<UINT>(lines, VisibleListItems));
    const int count = static_cast<int>(SendMessageW(info.hwndList, LB_GETCOUNT, 0, 0));
    const int top = static_cast<int>(SendMessageW(info.hwndList, LB_GETTOPINDEX, 0, 0));
    if (count <= 0 || top < 0) return;
    SendMessageW(info.hwndList, LB_SETTOPINDEX, static_cast<WPARAM>(std::clamp(top - notches * step, 0, count - 1)), 0);
}

// What an open tip describes may change under it (typing, a step by key or wheel, a conversion): it takes the new
// text, asked for as when it opened, or closes where there is none now.
void RefreshOpenTip(Dialog& dialog) {
    if (!dialog.tips || !IsWindowVisible(dialog.tips)) return;
    wchar_t text[80] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.lpszText = text;
    if (!SendMessageW(dialog.tips, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) return;
    if (TipOf(dialog, ToolControlId(dialog, tool.uFlags, tool.uId)).empty()) {
        SendMessageW(dialog.tips, TTM_POP, 0, 0);
        return;
    }
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(dialog.tips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// A dropped list is a window of its own over the dialog: no tip may cover its items while it is open.
void ListDroppedDown(const Dialog& dialog, bool dropped) {
    if (!dialog.tips) return;
    if (dropped) SendMessageW(dialog.tips, TTM_POP, 0, 0);
    SendMessageW(dialog.tips, TTM_ACTIVATE, !dropped, 0);
}

// One notch of the wheel over a box, its list closed, steps to the item before or after the current one, as the
// arrow keys do, and a step in a month box is a choice of that month. Windows' own boxes do not all do this (Wine's
// do not), so the window does it for them, the same everywhere.
LRESULT CALLBACK StepOnWheel(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, StepOnWheel, 0);
    if (message != WM_MOUSEWHEEL) return DefSubclassProc(window, message, wParam, lParam);
    try {
        auto& dialog = *reinterpret_cast<Dialog*>(data);
        const HWND control = GetParent(window) == dialog.window ? window : GetParent(window);
        Win32FormBox* box = dialog.BoxOf(control);
        if (!box) return DefSubclassProc(window, message, wParam, lParam);
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        if (SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0)) {
            ScrollOpenList(control, notches);
            return 0;
        }
        const int index = std::clamp(box->CurrentIndex() - notches, 0, box->ItemCount() - 1);
        if (notches == 0 || index < 0 || index == box->CurrentIndex()) return 0;
        box->SelectItem(index);
        if (box == dialog.Cbl_Month.get()) dialog.form->Cbl_Month_Click();
        if (box == dialog.Combo2.get()) dialog.form->Combo2_Click();
        RefreshOpenTip(dialog);
    } catch (...) {  // no exception may reach Windows' message loop
    }
    return 0;
}

void InitDialog(HWND window, const std::chrono::year_month_day& today) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    auto dialog = std::make_unique<Dialog>();
    dialog->window = window;
    dialog->layout = ReadTemplateLayout(instance).value_or(TemplateLayout{});
    // Looking fonts up is slow where many are installed (a second under Wine); the answer stays for the process.
    static const FontFace songFace = FirstFaceFound(converter_form::SongFaces),
                          kaiFace = FirstFaceFound(converter_form::KaiFaces);
    dialog->songFace = songFace;
    dialog->kaiFace = kaiFace;
    const auto box = [window](int id, bool editable) {
        return std::make_unique<Win32FormBox>(GetDlgItem(window, id), editable);
    };
    dialog->Cbl_Year = box(IDC_Cbl_Year, true);
    dialog->Cbl_Month = box(IDC_Cbl_Month, true);
    dialog->Cbl_day = box(IDC_Cbl_day, true);
    dialog->Combo1 = box(IDC_Combo1, false);
    dialog->Combo2 = box(IDC_Combo2, true);
    dialog->Combo3 = box(IDC_Combo3, false);
    dialog->form = std::make_unique<converter_form::ConverterForm>(
        converter_form::FormBoxes{*dialog->Cbl_Year, *dialog->Cbl_Month, *dialog->Cbl_day, *dialog->Combo1,
                                  *dialog->Combo2, *dialog->Combo3},
        [window](std::u16string_view message) { ShowWrongDateMessage(window, DialogOf(window)->songFont, message); });

    const UINT dpi = GetDpiForWindow(window);
    const auto icon = [instance](int width, int height) {
        return static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(IDI_LUNAR_CONVERTER), IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
    };
    dialog->smallIcon = icon(GetSystemMetricsForDpi(SM_CXSMICON, dpi), GetSystemMetricsForDpi(SM_CYSMICON, dpi));
    dialog->largeIcon = icon(GetSystemMetricsForDpi(SM_CXICON, dpi), GetSystemMetricsForDpi(SM_CYICON, dpi));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(dialog->smallIcon));
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(dialog->largeIcon));

    Dialog& self = *dialog;
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog.release()));
    Layout(self, dpi);
    self.form->Load(today);

    // Screen readers hear each box by what it holds, and its value and the group's tip. The boxes are subclassed
    // once they are filled and placed: under Wine each message through a subclass asks the server for the
    // subclass's data, which made the thousand messages of filling the lists take a quarter of a second.
    for (const auto& [id, name, accessibleName] : Boxes) {
        named_box_accessible::Name(GetDlgItem(window, id),
                                   {accessibleName, [window, id] { return Wide(ShownText(window, id)); },
                                    [window, id] { return Wide(TipText(window, id)); }});
    }

    for (const DesignBox& designBox : Boxes) {
        const HWND control = GetDlgItem(window, designBox.id);
        SetWindowSubclass(control, StepOnWheel, 0, reinterpret_cast<DWORD_PTR>(&self));
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (GetComboBoxInfo(control, &info) && info.hwndItem && info.hwndItem != control) {
            SetWindowSubclass(info.hwndItem, StepOnWheel, 0, reinterpret_cast<DWORD_PTR>(&self));
        }
    }

    CentreOnWorkArea(window);
    SetFocus(GetDlgItem(window, IDC_Command1));
    // Making the tooltip control takes a while (a third of a second under Wine): it is made once the window is
    // on the screen.
    PostMessageW(window, AddTipsMessage, 0, 0);
}

// A month box's Click: a choice from its list (the list closes on it), or a step by key or wheel with the list
// closed. Moving through the open list chooses nothing yet. Windows tells of the choice before it writes the
// item into the box, so the box is made to show it first: the handler reads the box's text.
void MonthBoxNotified(Dialog& dialog, int code, HWND control) {
    const bool listOpen = SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0) != 0;
    if (code != CBN_SELENDOK && (code != CBN_SELCHANGE || listOpen)) return;
    Win32FormBox* box = dialog.BoxOf(control);
    const int chosen = box ? box->CurrentIndex() : -1;
    if (chosen < 0) return;
    box->SelectItem(chosen);
    box == dialog.Combo2.get() ? dialog.form->Combo2_Click() : dialog.form->Cbl_Month_Click();
}

// Enter presses the focused button. The dialog keys send the default button's command, and IDOK where there is
// none: while a button has the focus it is the default one (BN_SETFOCUS below), and IDOK counts for the focused
// button too, for the first moments when Windows has not yet told of the focus.
void EnterPressed(const Dialog& dialog) {
    const HWND focused = GetFocus();
    if (focused == GetDlgItem(dialog.window, IDC_Command1)) dialog.form->Command1_Click();
    if (focused == GetDlgItem(dialog.window, IDC_Command2)) dialog.form->Command2_Click();
}

INT_PTR HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Dialog* dialog = DialogOf(window);
    switch (message) {
        case WM_INITDIALOG:
            InitDialog(window, *reinterpret_cast<const std::chrono::year_month_day*>(lParam));
            return FALSE;  // the focus is set
        case WM_COMMAND: {
            if (!dialog) return FALSE;
            const int id = LOWORD(wParam), code = HIWORD(wParam);
            const auto control = reinterpret_cast<HWND>(lParam);
            if (code == BN_CLICKED && id == IDC_Command1) dialog->form->Command1_Click();
            if (code == BN_CLICKED && id == IDC_Command2) dialog->form->Command2_Click();
            if (id == IDOK && code == BN_CLICKED) EnterPressed(*dialog);
            // Only the focused button is the default one, however the focus came to it: Enter in a box presses none.
            if ((id == IDC_Command1 || id == IDC_Command2) && (code == BN_SETFOCUS || code == BN_KILLFOCUS)) {
                SendMessageW(window, DM_SETDEFID, code == BN_SETFOCUS ? id : IDOK, 0);
            }
            if (id == IDC_Cbl_Month || id == IDC_Combo2) MonthBoxNotified(*dialog, code, control);
            if (code == CBN_EDITCHANGE) {
                if (Win32FormBox* box = dialog->BoxOf(control)) dialog->form->TextEdited(*box);
            }
            // A button's codes share their values with a box's (BN_KILLFOCUS is CBN_DROPDOWN): only a box drops.
            if ((code == CBN_DROPDOWN || code == CBN_CLOSEUP) && dialog->BoxOf(control)) {
                ListDroppedDown(*dialog, code == CBN_DROPDOWN);
            }
            // A box tells of a step before it shows the item: the tip follows once it does.
            if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE || code == BN_CLICKED) {
                PostMessageW(window, RefreshTipMessage, 0, 0);
            }
            return TRUE;  // Enter in a box (IDOK) and Escape (IDCANCEL) close nothing
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (dialog && header->code == TTN_GETDISPINFOW && header->hwndFrom == dialog->tips) {
                FillTip(*dialog, *reinterpret_cast<NMTTDISPINFOW*>(lParam));
                return TRUE;
            }
            if (!dialog || header->code != NM_CUSTOMDRAW) return FALSE;
            if (header->idFrom != IDC_Command1 && header->idFrom != IDC_Command2) return FALSE;
            SetWindowLongPtrW(window, DWLP_MSGRESULT,
                              PaintButton(*dialog, *reinterpret_cast<const NMCUSTOMDRAW*>(lParam)));
            return TRUE;
        }
        case WM_MEASUREITEM: {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            const UINT dpi = GetDpiForWindow(window);
            item->itemHeight =
                item->itemID == static_cast<UINT>(-1) ? FieldHeight(dpi) - Scaled(6, dpi) : ListItemHeight(dpi);
            return TRUE;
        }
        case WM_DRAWITEM:
            if (!dialog) return FALSE;
            DrawChoiceBoxItem(*dialog, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CTLCOLORDLG:
            return dialog ? reinterpret_cast<INT_PTR>(dialog->pinkBrush) : FALSE;
        case WM_CTLCOLORSTATIC:
            if (!dialog) return FALSE;
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<INT_PTR>(dialog->pinkBrush);
        case WM_DPICHANGED: {
            if (!dialog) return FALSE;
            Layout(*dialog, HIWORD(wParam));
            PlaceTips(*dialog);
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            return TRUE;
        }
        case AddTipsMessage:
            if (!dialog || dialog->tips) return TRUE;
            AddTips(*dialog, reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)));
            PlaceTips(*dialog);
            return TRUE;
        case RefreshTipMessage:
            if (dialog) RefreshOpenTip(*dialog);
            return TRUE;
        case WM_CLOSE:
            DestroyWindow(window);
            return TRUE;
        case WM_DESTROY:
            PostQuitMessage(0);  // the window is the program: closing it ends the message loop
            return FALSE;
        case WM_NCDESTROY:
            delete dialog;
            SetWindowLongPtrW(window, DWLP_USER, 0);
            return FALSE;
        default:
            return FALSE;
    }
}

// Windows' message loop must never see an exception: a message whose handling fails is left to the dialog's
// default handling.
INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    try {
        return HandleMessage(window, message, wParam, lParam);
    } catch (...) {
        return FALSE;
    }
}

}  // namespace

HWND Create(HINSTANCE instance, std::chrono::year_month_day today) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    return CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_FORM1), nullptr, DialogProc,
                              reinterpret_cast<LPARAM>(&today));
}

int RunMessageLoop(HWND window) {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsWindow(window) && IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

std::chrono::year_month_day LocalToday() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return std::chrono::year{now.wYear} / std::chrono::month{now.wMonth} / std::chrono::day{now.wDay};
}

FontFaces FoundFontFaces(HWND window) {
    const Dialog* dialog = DialogOf(window);
    if (!dialog) return {};
    return {dialog->songFace.name, dialog->kaiFace.name};
}

std::u16string TipText(HWND window, int controlId) {
    const Dialog* dialog = DialogOf(window);
    return dialog ? TipOf(*dialog, controlId) : std::u16string();
}

HWND TipControl(HWND window) {
    const Dialog* dialog = DialogOf(window);
    return dialog ? dialog->tips : nullptr;
}

std::u16string ShownText(HWND window, int boxId) {
    const Dialog* dialog = DialogOf(window);
    const Win32FormBox* box = dialog ? dialog->BoxOf(GetDlgItem(window, boxId)) : nullptr;
    return box ? box->ShownText() : std::u16string();
}

}  // namespace converter_dialog
