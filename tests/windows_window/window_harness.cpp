// The harness's waits, its message box closer and what it asks of the tooltip control and of screen readers.
#include "window_harness.h"

#include "window_test_text.h"

namespace windows_window_harness {

std::string Narrow(const std::wstring& text) {
    return window_test_text::Utf8(Utf16(text));
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

void Pump(HWND dialog) {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (IsWindow(dialog) && IsDialogMessageW(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool PumpUntil(HWND dialog, const std::function<bool()>& condition) {
    const ULONGLONG deadline = GetTickCount64() + LongWaitMilliseconds;
    for (;;) {
        Pump(dialog);
        if (condition()) return true;
        if (GetTickCount64() >= deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// How long Wine answers where the pointer is from its own idea after a move, before it asks the display.
constexpr ULONGLONG WinesOwnIdeaMilliseconds = 100;

bool PutPointerInTheCorner() {
    POINT at{};
    if (GetCursorPos(&at) && at.x == 0 && at.y == 0) return true;
    // Wine moves the display's pointer only where its own idea of the pointer's place changes, and a new Wine
    // server's idea is the corner wherever the pointer is (the middle of a new virtual screen, over the window's
    // lists): the pointer goes a pixel away first, and each move then reaches the display.
    SetCursorPos(1, 1);
    SetCursorPos(0, 0);
    // Wine answers from its own idea for 100 ms after a move, and from the display after that: the corner counts
    // once the display reports it.
    const ULONGLONG moved = GetTickCount64();
    return PumpUntil(nullptr, [moved] {
        POINT now{};
        return GetTickCount64() - moved > WinesOwnIdeaMilliseconds && GetCursorPos(&now) && now.x == 0 && now.y == 0;
    });
}

TEXTMETRICW FontMetricsOf(HWND window) {
    return InFontOf(window, [](HDC dc) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        return metrics;
    });
}

namespace {

// The room a box's title bar has for its caption, and what its caption needs.
template <typename Seen>
void MeasureCaption(HWND box, Seen& shown) {
    const UINT dpi = GetDpiForWindow(box);
    TITLEBARINFO titleBar{};
    titleBar.cbSize = sizeof(titleBar);
    GetTitleBarInfo(box, &titleBar);
    shown.titleBarWidth = titleBar.rcTitleBar.right - titleBar.rcTitleBar.left - GetSystemMetricsForDpi(SM_CXSIZE, dpi);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi);
    const HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    const HDC dc = GetDC(box);
    const HGDIOBJ old = SelectObject(dc, font);
    const std::wstring caption = TextOf(box);
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    DeleteObject(font);
    shown.captionWidth = extent.cx;
    // A window manager's title bar holds an icon and three buttons beside the caption, whatever the box asks for.
    shown.roomUnderManager = titleBar.rcTitleBar.right - titleBar.rcTitleBar.left -
                             GetSystemMetricsForDpi(SM_CXSMICON, dpi) - 3 * GetSystemMetricsForDpi(SM_CXSIZE, dpi);
}

// Where a box's text shows across it: the margins between the box's client edges and the text's outermost drawn
// pixels, which differ from the colour most of the text control's pixels have.
template <typename Seen>
void MeasureTextMargins(HWND box, HWND text, Seen& shown) {
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT place{};
    GetClientRect(text, &place);
    const HDC dc = GetDC(text);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < place.bottom; ++y) {
        for (int x = 0; x < place.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    }
    ReleaseDC(text, dc);
    if (pixels.empty()) return;
    std::vector<COLORREF> sorted = pixels;
    std::sort(sorted.begin(), sorted.end());
    COLORREF background = sorted.front();
    std::size_t longest = 0;
    for (auto run = sorted.begin(); run != sorted.end();) {
        const auto end = std::upper_bound(run, sorted.end(), *run);
        if (static_cast<std::size_t>(end - run) > longest) longest = end - run, background = *run;
        run = end;
    }
    int first = place.right, last = -1;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == background) continue;
        const int x = static_cast<int>(i % place.right);
        first = std::min(first, x);
        last = std::max(last, x);
    }
    if (last < 0) return;
    POINT origin{0, 0};
    MapWindowPoints(text, box, &origin, 1);
    RECT client{};
    GetClientRect(box, &client);
    shown.textLeftMargin = origin.x + first;
    shown.textRightMargin = client.right - (origin.x + last + 1);
}

}  // namespace

void CALLBACK MessageBoxes::Close(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND box, LPARAM) -> BOOL {
            if (ClassOf(box) != L"#32770" || GetWindow(box, GW_OWNER) != owner || !IsWindowVisible(box)) return TRUE;
            if (beforeMeasuring) beforeMeasuring(box);
            Seen shown{TextOf(box)};
            MeasureCaption(box, shown);
            GetWindowRect(box, &shown.frame);
            for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                if (ClassOf(child) == L"Button") shown.buttons.push_back(TextOf(child));
                if (ClassOf(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                    shown.icon = shown.icon || (IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0));
                } else if (ClassOf(child) == L"Static" && !TextOf(child).empty()) {
                    shown.text = TextOf(child);
                    MeasureTextMargins(box, child, shown);
                }
            }
            if (const HWND ok = GetDlgItem(box, IDOK); ok && IsWindowVisible(ok)) {
                RECT place{}, client{};
                GetWindowRect(ok, &place);
                MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
                GetClientRect(box, &client);
                shown.buttonLeftMargin = place.left;
                shown.buttonRightMargin = client.right - place.right;
            }
            seen.push_back(shown);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            return FALSE;
        },
        0);
}

// Asked of the window as the tooltip control asks.
std::wstring TipOpenedOver(HWND dialog, HWND control) {
    NMTTDISPINFOW request{};
    request.hdr.hwndFrom = converter_dialog::TipControl(dialog);
    request.hdr.idFrom = reinterpret_cast<UINT_PTR>(control);
    request.hdr.code = TTN_GETDISPINFOW;
    request.uFlags = TTF_IDISHWND;
    SendMessageW(dialog, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    return request.lpszText ? std::wstring(request.lpszText) : std::wstring();
}

Heard HeardFrom(HWND control) {
    IAccessible* object = nullptr;
    if (AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&object)) != S_OK) {
        return {};
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const auto text = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*ask)(VARIANT, BSTR*)) {
        BSTR answer = nullptr;
        std::wstring result;
        if ((object->*ask)(self, &answer) == S_OK && answer) result = answer;
        SysFreeString(answer);
        return result;
    };
    Heard heard{text(&IAccessible::get_accName), text(&IAccessible::get_accValue),
                text(&IAccessible::get_accDescription)};
    VARIANT role{};
    if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4) heard.role = role.lVal;
    object->Release();
    return heard;
}

std::wstring DescriptionHeardFrom(HWND control) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return HeardFrom(control).description;
}

}  // namespace windows_window_harness
