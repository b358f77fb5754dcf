// The groups' tips on Windows: the tooltip control, its tools, and an open tip kept up with what it describes.
#pragma once

#include <windows.h>
// commctrl.h builds on windows.h.
#include <commctrl.h>

#include <optional>
#include <string>

namespace converter_dialog {

struct Dialog;

// The tips' private messages, which the dialog posts to itself and its procedure hands to this room; neither
// carries anything. (WM_APP + 3 and + 4 are the commands', in dialog_commands.h.)
// Posted by OnInitDialog: the tooltip control is made once the window is on the screen (AddTips).
inline constexpr UINT AddTipsMessage = WM_APP + 1;
// Posted by OnCommand as a box steps or is edited, or a button is clicked (by the notification's code, from whichever
// control): the open tip follows once the box shows the item (RefreshOpenTip).
inline constexpr UINT RefreshTipMessage = WM_APP + 2;

// The tooltip control, the text of the tip open, and where no tip may open now.
struct TipState {
    HWND control = nullptr;  // the tooltip control, a window of its own that the dialog owns
    std::wstring text;       // the text of the tip now open
    // Where the pointer was when a list closed last, while it has not moved since; no tip opens there.
    std::optional<POINT> listClosedAt;
    std::optional<POINT> clickInList;  // where a click is that a box's list handles now
};

// What hovering over the control with this identifier shows now: its group's tip, or the empty text.
std::u16string TipOf(const Dialog& dialog, int id);

// Makes the tooltip control with one tool for each box (and the text field inside an editable one), and one for
// each group's rectangle, which the dialog itself receives the mouse for. The text is asked for when a tip opens.
void AddTips(Dialog& dialog, HINSTANCE instance);

// The groups' tools cover the groups' rectangles, and the tips' text is in the Song face, at the monitor's DPI.
void PlaceTips(const Dialog& dialog);

// A tip opens: its text, for what the boxes show now; none where the text is empty.
void FillTip(Dialog& dialog, NMTTDISPINFOW& request);

// What an open tip describes may change under it (typing, a step by key or wheel, a conversion): it takes the new
// text, asked for as when it opened, or closes where there is none now.
void RefreshOpenTip(Dialog& dialog);

// A dropped list is a window of its own over the dialog: the tip that is open closes, and while the list is open no
// tip has a text (FillTip), so none opens over its items.
void ListDroppedDown(const TipState& tips);

// A box's list closes: where a click on an item closed it, the pointer rests over whatever lay
// under the list, the group's edge, a button or another box, and no tip opens there until it moves, as none opens
// where the pointer has not come to rest over the window itself.
void ListClosed(TipState& tips, HWND box);

}  // namespace converter_dialog
