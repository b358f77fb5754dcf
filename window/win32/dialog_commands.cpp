#include "dialog_commands.h"

#include "box_steps.h"
#include "converter_form.h"
#include "dialog_state.h"
#include "dialog_tips.h"
#include "resource.h"
#include "screen_reader_events.h"
#include "win32_form_box.h"

namespace converter_dialog {

namespace {

// The box's text may have changed behind the form's back: by typing, or as its list opened or closed (Windows
// writes the first item the text begins into the box as the list opens, and tells nothing of it). The form puts the
// box on the item the text stands for, and Windows' selection follows.
void FollowShownText(const Dialog& dialog, Win32FormBox& box) {
    dialog.form->TextEdited(box);
    box.KeepSelectionOnChosenItem();
}

// A button pressed: the form converts, and screen readers speak the date it wrote, the focus staying on the button.
void Press(Dialog& dialog, int id) {
    id == IDC_Command1 ? dialog.form->Command1_Click() : dialog.form->Command2_Click();
    Announce(dialog.announcement, dialog.window, dialog.form->ConversionPhrase());
}

// Enter presses the focused button. The dialog keys send the default button's command, and IDOK where there is
// none: while a button has the focus it is the default one (OnButtonFocused), and IDOK counts for the focused
// button too, for the first moments when Windows has not yet told of the focus.
void OnEnterPressed(Dialog& dialog) {
    const HWND focused = GetFocus();
    if (focused == GetDlgItem(dialog.window, IDC_Command1)) Press(dialog, IDC_Command1);
    if (focused == GetDlgItem(dialog.window, IDC_Command2)) Press(dialog, IDC_Command2);
}

void OnButtonClicked(Dialog& dialog, int id) {
    if (id == IDC_Command1 || id == IDC_Command2) Press(dialog, id);
    if (id == IDOK) OnEnterPressed(dialog);
}

bool IsButton(int id) {
    return id == IDC_Command1 || id == IDC_Command2;
}

// Only the focused button is the default one, however the focus came to it: Enter in a box presses none.
void OnButtonFocused(const Dialog& dialog, int id) {
    if (IsButton(id)) SendMessageW(dialog.window, DM_SETDEFID, static_cast<WPARAM>(id), 0);
}

void OnButtonLostFocus(const Dialog& dialog, int id) {
    if (IsButton(id)) SendMessageW(dialog.window, DM_SETDEFID, IDOK, 0);
}

// A choice in a box: from its list (the list closes on it), or a step by key or wheel with the list closed.
void OnBoxChosen(const Dialog& dialog, Win32FormBox& box) {
    box.TakeListChoice();
    dialog.form->ItemChosen(box);
}

bool ListOpen(const Win32FormBox& box) {
    return SendMessageW(box.Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void OnBoxEdited(const Dialog& dialog, Win32FormBox& box) {
    FollowShownText(dialog, box);
}

// Windows tells of a list closing before or after the choice made in it: the box's text is read once all of it is
// told.
void OnListClosed(Dialog& dialog, const Win32FormBox& box) {
    ListClosed(dialog.tips, box.Handle());
    PostMessageW(dialog.window, ListClosedMessage, 0, reinterpret_cast<LPARAM>(box.Handle()));
}

// Windows selects in the list the first item the box's text begins once it has told of the drop: the list is put on
// the item the box stands for after that.
void OnListOpened(Dialog& dialog, const Win32FormBox& box) {
    ListDroppedDown(dialog.tips);
    ForgetTyped(dialog.typeAhead);
    PostMessageW(dialog.window, ListOpenedMessage, 0, reinterpret_cast<LPARAM>(box.Handle()));
}

// Only the focused box shows its text selected: Wine's boxes keep the selection of their text fields shown after the
// focus has gone.
void OnBoxLostFocus(const Win32FormBox& box) {
    SendMessageW(box.Handle(), CB_SETEDITSEL, 0, MAKELPARAM(-1, 0));
}

void OnBoxCommand(Dialog& dialog, Win32FormBox& box, int code) {
    switch (code) {
        case CBN_SELENDOK:
            OnBoxChosen(dialog, box);
            break;
        case CBN_SELCHANGE:
            // Moving through the open list chooses nothing yet.
            if (!ListOpen(box)) OnBoxChosen(dialog, box);
            break;
        case CBN_EDITCHANGE:
            OnBoxEdited(dialog, box);
            break;
        case CBN_CLOSEUP:
            OnListClosed(dialog, box);
            break;
        case CBN_DROPDOWN:
            OnListOpened(dialog, box);
            break;
        case CBN_KILLFOCUS:
            OnBoxLostFocus(box);
            break;
        default:
            break;
    }
}

void OnButtonCommand(Dialog& dialog, int id, int code) {
    switch (code) {
        case BN_CLICKED:
            OnButtonClicked(dialog, id);
            break;
        case BN_SETFOCUS:
            OnButtonFocused(dialog, id);
            break;
        case BN_KILLFOCUS:
            OnButtonLostFocus(dialog, id);
            break;
        default:
            break;
    }
}

}  // namespace

INT_PTR OnCommand(Dialog& dialog, int id, int code, HWND control) {
    // A button's codes share their values with a box's (BN_KILLFOCUS is CBN_DROPDOWN): a box's are told by the box.
    if (Win32FormBox* box = dialog.BoxOf(control)) {
        OnBoxCommand(dialog, *box, code);
    } else {
        OnButtonCommand(dialog, id, code);
    }
    // A box tells of a step before it shows the item: the tip follows once it does.
    if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE || code == BN_CLICKED) {
        PostMessageW(dialog.window, RefreshTipMessage, 0, 0);
    }
    return TRUE;  // Enter in a box (IDOK) and Escape (IDCANCEL) close nothing
}

INT_PTR OnListSettled(Dialog& dialog, HWND control, bool opened) {
    Win32FormBox* box = dialog.BoxOf(control);
    if (!box) return TRUE;
    FollowShownText(dialog, *box);
    // The selection kept on the item chosen before is the list's mark too: where the text names none, the list that
    // opened on it marks none.
    if (opened && ListOpen(*box) && dialog.form->ShownItem(*box) < 0) box->MarkNoListItem();
    return TRUE;
}

}  // namespace converter_dialog
