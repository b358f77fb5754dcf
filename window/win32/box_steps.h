// The arrow keys and the mouse wheel over the window's boxes, the same under every Windows.
#pragma once

#include "dialog_state.h"

namespace converter_dialog {

// From now on ↑ and ↓ in a box whose list is closed, and a notch of the wheel over it, step its list by the form's
// rule, and a step in a month box is a choice of that month; over an open list the wheel scrolls the list. Windows'
// own boxes do not all do this (Wine's do not).
void StepBoxesByKeysAndWheel(Dialog& dialog);

}  // namespace converter_dialog
