// What the user did to the window's buttons and boxes, as WM_COMMAND tells it: each notification handed to the form.
#pragma once

#include <windows.h>

namespace converter_dialog {

struct Dialog;

// The commands' private messages, which OnCommand posts to the dialog itself as a box's list closes or opens, each
// carrying the box in lParam; the procedure hands them back to OnListSettled. Windows tells of a list before it is
// done with the box's text: the text is read when the message comes. (WM_APP + 1 and + 2 are the tips', in
// dialog_tips.h.)
inline constexpr UINT ListClosedMessage = WM_APP + 3;
inline constexpr UINT ListOpenedMessage = WM_APP + 4;

// A notification from a button or a box; the answer for the dialog to give.
INT_PTR OnCommand(Dialog& dialog, int id, int code, HWND control);

// ListClosedMessage or ListOpenedMessage (opened tells which): Windows is done with the box's text, which the form
// now follows. An open list marks the item the box stands for, and none where it stands for none.
INT_PTR OnListSettled(Dialog& dialog, HWND control, bool opened);

}  // namespace converter_dialog
