// What the dialog paints itself: the pink buttons, and the items of the choice-only boxes.
#pragma once

#include <windows.h>
// commctrl.h builds on windows.h.
#include <commctrl.h>

namespace converter_dialog {

struct Dialog;

// A button's custom drawing: the answer for the dialog to give.
LRESULT PaintButton(const Dialog& dialog, const NMCUSTOMDRAW& draw);

// A choice-only box's item, or the text it shows outside its list.
void DrawChoiceBoxItem(const Dialog& dialog, const DRAWITEMSTRUCT& item);

}  // namespace converter_dialog
