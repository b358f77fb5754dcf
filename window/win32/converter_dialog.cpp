// The dialog's procedure: makes the window from its template, and hands each message to the room it belongs to:
// the layout (dialog_layout), the colours (dialog_colours), the painting (dialog_painting), the tips (dialog_tips),
// keys and the wheel (box_steps), the message box (message_box) and the form's handlers.
#include "converter_dialog.h"

#include <commctrl.h>

#include <memory>
#include <optional>

#include "box_steps.h"
#include "design_controls.h"
#include "dialog_colours.h"
#include "dialog_layout.h"
#include "dialog_painting.h"
#include "dialog_state.h"
#include "dialog_template.h"
#include "dialog_tips.h"
#include "message_box.h"
#include "named_box_accessible.h"
#include "resource.h"
#include "window_design.h"
#include "windows_text.h"

namespace converter_dialog {

namespace {

using windows_text::Wide;

constexpr UINT AddTipsMessage = WM_APP + 1;
constexpr UINT RefreshTipMessage = WM_APP + 2;
constexpr UINT ListClosedMessage = WM_APP + 3;  // lParam: the box
constexpr UINT ListOpenedMessage = WM_APP + 4;  // lParam: the box

// What Create hands the dialog as it is made.
struct Start {
    std::chrono::year_month_day today;
    const TemplateLayout& layout;
};

void InitDialog(HWND window, const Start& start) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    SetWindowTextW(window, Wide(window_design::WindowCaption).c_str());
    auto dialog = std::make_unique<Dialog>();
    dialog->window = window;
    dialog->layout = start.layout;
    // Looking fonts up is slow where many are installed (a second under Wine); the answer stays for the process.
    static const FontFace songFace = FirstFaceFound(window_design::SongFont),
                          kaiFace = FirstFaceFound(window_design::KaiFont);
    dialog->songFace = songFace;
    dialog->kaiFace = kaiFace;
    const auto box = [window](int id) {
        const window_design::BoxDesign* design = BoxDesignOf(id);
        return std::make_unique<Win32FormBox>(GetDlgItem(window, id), design && design->editable);
    };
    dialog->Cbl_Year = box(IDC_Cbl_Year);
    dialog->Cbl_Month = box(IDC_Cbl_Month);
    dialog->Cbl_day = box(IDC_Cbl_day);
    dialog->Combo1 = box(IDC_Combo1);
    dialog->Combo2 = box(IDC_Combo2);
    dialog->Combo3 = box(IDC_Combo3);
    dialog->form = std::make_unique<converter_form::ConverterForm>(
        converter_form::FormBoxes{*dialog->Cbl_Year, *dialog->Cbl_Month, *dialog->Cbl_day, *dialog->Combo1,
                                  *dialog->Combo2, *dialog->Combo3},
        [window](std::u16string_view message) { ShowMessageBox(window, DialogOf(window)->songFont, message); });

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
    TakeUpHighContrast(self);
    Layout(self, dpi);
    self.form->Load(start.today);

    // Screen readers hear each box by what it holds, and its value and the group's tip. The boxes are subclassed
    // once they are filled and placed: under Wine each message through a subclass asks the server for the
    // subclass's data, which made the thousand messages of filling the lists take a quarter of a second.
    for (const DesignControl& designBox : BoxControls) {
        const window_design::BoxDesign* design = BoxDesignOf(designBox.id);
        if (!design) continue;
        const int id = designBox.id;
        named_box_accessible::Name(GetDlgItem(window, id),
                                   {Wide(design->accessibleName), [window, id] { return Wide(ShownText(window, id)); },
                                    [window, id] { return Wide(TipText(window, id)); }});
    }
    StepBoxesByKeysAndWheel(self);

    CentreOnWorkArea(window);
    SetFocus(GetDlgItem(window, IDC_Command1));
    // Making the tooltip control takes a while (a third of a second under Wine): it is made once the window is
    // on the screen.
    PostMessageW(window, AddTipsMessage, 0, 0);
}

// A choice in a box: from its list (the list closes on it), or a step by key or wheel with the list closed.
// Moving through the open list chooses nothing yet.
bool IsChoice(int code, HWND box) {
    return code == CBN_SELENDOK || (code == CBN_SELCHANGE && SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) == 0);
}

// The box's text may have changed behind the form's back: by typing, or as its list opened or closed (Windows
// writes the first item the text begins into the box as the list opens, and tells nothing of it). The form puts the
// box on the item the text stands for, and Windows' selection follows.
void FollowShownText(const Dialog& dialog, Win32FormBox& box) {
    dialog.form->TextEdited(box);
    box.KeepSelectionOnChosenItem();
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
            InitDialog(window, *reinterpret_cast<const Start*>(lParam));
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
            if (Win32FormBox* box = dialog->BoxOf(control); box && IsChoice(code, control)) {
                box->TakeListChoice();
                dialog->form->ItemChosen(*box);
            }
            if (code == CBN_EDITCHANGE) {
                if (Win32FormBox* box = dialog->BoxOf(control)) FollowShownText(*dialog, *box);
            }
            // Windows tells of a list closing before or after the choice made in it: the box's text is read once
            // all of it is told.
            if (code == CBN_CLOSEUP && dialog->BoxOf(control)) {
                ListClosed(*dialog, control);
                PostMessageW(window, ListClosedMessage, 0, reinterpret_cast<LPARAM>(control));
            }
            // A button's codes share their values with a box's (BN_KILLFOCUS is CBN_DROPDOWN): only a box drops.
            // Windows selects in the list the first item the box's text begins once it has told of the drop: the
            // list is put on the item the box stands for after that.
            if (code == CBN_DROPDOWN && dialog->BoxOf(control)) {
                ListDroppedDown(*dialog);
                dialog->typed.clear();  // what is typed into the list begins anew
                PostMessageW(window, ListOpenedMessage, 0, reinterpret_cast<LPARAM>(control));
            }
            // Only the focused box shows its text selected: Wine's boxes keep the selection of their text fields
            // shown after the focus has gone.
            if (code == CBN_KILLFOCUS && dialog->BoxOf(control)) {
                SendMessageW(control, CB_SETEDITSEL, 0, MAKELPARAM(-1, 0));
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
        case WM_CTLCOLORSTATIC:
            return dialog ? ColourBehindText(*dialog, message, reinterpret_cast<HDC>(wParam)) : FALSE;
        case WM_SYSCOLORCHANGE:
        case WM_SETTINGCHANGE:
            if (dialog) FollowSystemColours(*dialog, message);
            return FALSE;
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
        case ListClosedMessage:
        case ListOpenedMessage:
            if (Win32FormBox* box = dialog ? dialog->BoxOf(reinterpret_cast<HWND>(lParam)) : nullptr) {
                FollowShownText(*dialog, *box);
            }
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

int CurrentItem(HWND window, int boxId) {
    const Dialog* dialog = DialogOf(window);
    const Win32FormBox* box = dialog ? dialog->BoxOf(GetDlgItem(window, boxId)) : nullptr;
    return box ? box->CurrentIndex() : -1;
}

}  // namespace converter_dialog
