// The dialog's procedure: makes the window from its template, and hands each message to a handler of its own, which
// hands it on to the room it belongs to: the commands (dialog_commands), the layout (dialog_layout), the colours
// (dialog_colours), the painting (dialog_painting), the tips (dialog_tips), keys and the wheel (box_steps), the
// message box (message_box) and the form's handlers.
#include "converter_dialog.h"

#include <commctrl.h>

#include <memory>
#include <optional>
#include <string_view>

#include "box_steps.h"
#include "converter_form.h"
#include "design_controls.h"
#include "dialog_colours.h"
#include "dialog_commands.h"
#include "dialog_fonts.h"
#include "dialog_layout.h"
#include "dialog_painting.h"
#include "dialog_state.h"
#include "dialog_template.h"
#include "dialog_tips.h"
#include "dialog_units.h"
#include "message_box.h"
#include "named_box_accessible.h"
#include "resource.h"
#include "win32_form_box.h"
#include "window_design.h"
#include "windows_text.h"

namespace converter_dialog {

namespace {

using windows_text::Wide;

// What Create hands the dialog as it is made.
struct Start {
    std::chrono::year_month_day today;
    const TemplateLayout& layout;
};

// The six boxes as the form sees them, and the form over them.
void MakeForm(Dialog& dialog) {
    const HWND window = dialog.window;
    const auto box = [window](int id) {
        const window_design::BoxDesign* design = BoxDesignOf(id);
        return std::make_unique<Win32FormBox>(GetDlgItem(window, id), design && design->editable);
    };
    dialog.Cbl_Year = box(IDC_Cbl_Year);
    dialog.Cbl_Month = box(IDC_Cbl_Month);
    dialog.Cbl_day = box(IDC_Cbl_day);
    dialog.Combo1 = box(IDC_Combo1);
    dialog.Combo2 = box(IDC_Combo2);
    dialog.Combo3 = box(IDC_Combo3);
    dialog.form = std::make_unique<converter_form::ConverterForm>(
        converter_form::FormBoxes{*dialog.Cbl_Year, *dialog.Cbl_Month, *dialog.Cbl_day, *dialog.Combo1, *dialog.Combo2,
                                  *dialog.Combo3},
        [window](std::u16string_view message) { ShowMessageBox(window, DialogOf(window)->fonts.song, message); });
}

// The program's icon in the sizes of the title bar and of the task switcher at the monitor's DPI.
void SetIcons(Dialog& dialog, HINSTANCE instance, UINT dpi) {
    const auto icon = [instance](int width, int height) {
        return static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(IDI_LUNAR_CONVERTER), IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
    };
    dialog.smallIcon = icon(GetSystemMetricsForDpi(SM_CXSMICON, dpi), GetSystemMetricsForDpi(SM_CYSMICON, dpi));
    dialog.largeIcon = icon(GetSystemMetricsForDpi(SM_CXICON, dpi), GetSystemMetricsForDpi(SM_CYICON, dpi));
    SendMessageW(dialog.window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(dialog.smallIcon));
    SendMessageW(dialog.window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(dialog.largeIcon));
}

// Screen readers hear each box by what it holds, and its value and the group's tip. The boxes are subclassed once
// they are filled and placed: under Wine each message through a subclass asks the server for the subclass's data,
// which made the thousand messages of filling the lists take a quarter of a second.
void NameBoxesForScreenReaders(HWND window) {
    for (const DesignControl& designBox : BoxControls) {
        const window_design::BoxDesign* design = BoxDesignOf(designBox.id);
        if (!design) continue;
        const int id = designBox.id;
        named_box_accessible::Name(GetDlgItem(window, id),
                                   {Wide(design->accessibleName), [window, id] { return Wide(ShownText(window, id)); },
                                    [window, id] { return Wide(TipText(window, id)); }});
    }
}

INT_PTR OnInitDialog(HWND window, const Start& start) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    SetWindowTextW(window, Wide(window_design::WindowCaption).c_str());
    auto dialog = std::make_unique<Dialog>();
    dialog->window = window;
    dialog->layout.design = start.layout;
    // Looking fonts up is slow where many are installed (a second under Wine); the answer stays for the process.
    static const FontFace songFace = FirstFaceFound(window_design::SongFont),
                          kaiFace = FirstFaceFound(window_design::KaiFont);
    dialog->fonts.songFace = songFace;
    dialog->fonts.kaiFace = kaiFace;
    MakeForm(*dialog);
    const UINT dpi = GetDpiForWindow(window);
    SetIcons(*dialog, instance, dpi);

    Dialog& self = *dialog;
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog.release()));
    TakeUpHighContrast(self);
    Layout(self, dpi, WindowPlace::CentredOnWorkArea);
    self.form->Load(start.today);
    NameBoxesForScreenReaders(window);
    StepBoxesByKeysAndWheel(self);

    SetFocus(GetDlgItem(window, IDC_Command1));
    // Making the tooltip control takes a while (a third of a second under Wine): it is made once the window is
    // on the screen.
    PostMessageW(window, AddTipsMessage, 0, 0);
    return FALSE;  // the focus is set
}

// A tip opens and asks for its text.
INT_PTR OnTipNeedsText(Dialog& dialog, NMTTDISPINFOW& request) {
    FillTip(dialog, request);
    return TRUE;
}

INT_PTR OnButtonCustomDraw(const Dialog& dialog, const NMCUSTOMDRAW& draw) {
    SetWindowLongPtrW(dialog.window, DWLP_MSGRESULT, PaintButton(dialog, draw));
    return TRUE;
}

INT_PTR OnNotify(Dialog& dialog, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code == TTN_GETDISPINFOW && header->hwndFrom == dialog.tips.control) {
        return OnTipNeedsText(dialog, *reinterpret_cast<NMTTDISPINFOW*>(lParam));
    }
    if (header->code == NM_CUSTOMDRAW && (header->idFrom == IDC_Command1 || header->idFrom == IDC_Command2)) {
        return OnButtonCustomDraw(dialog, *reinterpret_cast<const NMCUSTOMDRAW*>(lParam));
    }
    return FALSE;
}

// The owner-drawn boxes ask for their heights as they are made, before the dialog's state is: the heights come from
// the DPI alone. The field's item is its text's height inside the field's border.
INT_PTR OnMeasureItem(HWND window, MEASUREITEMSTRUCT& item) {
    const UINT dpi = GetDpiForWindow(window);
    item.itemHeight = item.itemID == static_cast<UINT>(-1) ? FieldHeight(dpi) - Scaled(6, dpi) : ListItemHeight(dpi);
    return TRUE;
}

INT_PTR OnDrawItem(const Dialog& dialog, const DRAWITEMSTRUCT& item) {
    DrawChoiceBoxItem(dialog, item);
    return TRUE;
}

// The dialog, its labels and its groups' titles ask for their colours as they paint.
INT_PTR OnControlColour(const Dialog& dialog, UINT message, HDC dc) {
    return ColourBehindText(dialog.colours, message, dc);
}

// The system's colours or settings changed; the dialog's default handling goes on too.
INT_PTR OnSystemColoursChanged(Dialog& dialog, UINT message) {
    FollowSystemColours(dialog, message);
    return FALSE;
}

// The window moved to a monitor of another DPI: everything is laid out again at it, where Windows suggests.
INT_PTR OnDpiChanged(Dialog& dialog, UINT dpi, const RECT& suggested) {
    Layout(dialog, dpi);
    PlaceTips(dialog);
    SetWindowPos(dialog.window, nullptr, suggested.left, suggested.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return TRUE;
}

INT_PTR OnAddTips(Dialog& dialog) {
    if (dialog.tips.control) return TRUE;
    AddTips(dialog, reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog.window, GWLP_HINSTANCE)));
    PlaceTips(dialog);
    return TRUE;
}

INT_PTR OnRefreshTip(Dialog& dialog) {
    RefreshOpenTip(dialog);
    return TRUE;
}

INT_PTR OnClose(HWND window) {
    DestroyWindow(window);
    return TRUE;
}

// The window is the program: closing it ends the message loop.
INT_PTR OnDestroy() {
    PostQuitMessage(0);
    return FALSE;
}

INT_PTR OnNcDestroy(HWND window) {
    delete DialogOf(window);
    SetWindowLongPtrW(window, DWLP_USER, 0);
    return FALSE;
}

// The messages that need the dialog's state, once WM_INITDIALOG has made it.
INT_PTR HandleDialogMessage(Dialog& dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        case WM_NOTIFY:
            return OnNotify(dialog, lParam);
        case WM_DRAWITEM:
            return OnDrawItem(dialog, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
            return OnControlColour(dialog, message, reinterpret_cast<HDC>(wParam));
        case WM_SYSCOLORCHANGE:
        case WM_SETTINGCHANGE:
            return OnSystemColoursChanged(dialog, message);
        case WM_DPICHANGED:
            return OnDpiChanged(dialog, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        case AddTipsMessage:
            return OnAddTips(dialog);
        case RefreshTipMessage:
            return OnRefreshTip(dialog);
        case ListClosedMessage:
        case ListOpenedMessage:
            return OnListSettled(dialog, reinterpret_cast<HWND>(lParam), message == ListOpenedMessage);
        default:
            return FALSE;
    }
}

INT_PTR HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(window, *reinterpret_cast<const Start*>(lParam));
        case WM_MEASUREITEM:
            return OnMeasureItem(window, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        case WM_CLOSE:
            return OnClose(window);
        case WM_DESTROY:
            return OnDestroy();
        case WM_NCDESTROY:
            return OnNcDestroy(window);
        default:
            break;
    }
    Dialog* dialog = DialogOf(window);
    return dialog ? HandleDialogMessage(*dialog, message, wParam, lParam) : FALSE;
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
    const std::optional<DialogTemplate> dialog = LoadDialogTemplate(instance);
    if (!dialog) return nullptr;
    const Start start{today, dialog->layout};
    return CreateDialogIndirectParamW(instance, dialog->Template(), nullptr, DialogProc,
                                      reinterpret_cast<LPARAM>(&start));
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
    return {dialog->fonts.songFace.name, dialog->fonts.kaiFace.name};
}

std::u16string TipText(HWND window, int controlId) {
    const Dialog* dialog = DialogOf(window);
    return dialog ? TipOf(*dialog, controlId) : std::u16string();
}

HWND TipControl(HWND window) {
    const Dialog* dialog = DialogOf(window);
    return dialog ? dialog->tips.control : nullptr;
}

std::u16string ShownText(HWND window, int boxId) {
    const Dialog* dialog = DialogOf(window);
    const Win32FormBox* box = dialog ? dialog->BoxOf(GetDlgItem(window, boxId)) : nullptr;
    return box ? box->ShownText() : std::u16string();
}

int CurrentItem(HWND window, int boxId) {
    const Dialog* dialog = DialogOf(window);
    const Win32FormBox* box = dialog ? dialog->BoxOf(GetDlgItem(window, boxId)) : nullptr;
    return box ? box->CurrentIndex() : -1;
}

}  // namespace converter_dialog
