// The arrow keys, the mouse wheel and typing over the window's boxes, the same under every Windows.
#pragma once

#include "dialog_state.h"

namespace converter_dialog {

// From now on ↑ and ↓ in a box whose list is closed, and a notch of the wheel over it, step its list by the form's
// rule, and a step in a month box is a choice of that month; over an open list the wheel scrolls the list. Typing
// into an open choice-only list goes to the first item the typed characters begin, the characters typed within the
// system's double-click time of each other counting together, as Windows' list boxes do. Windows' own boxes do not
// all do this (Wine's do not).
void StepBoxesByKeysAndWheel(Dialog& dialog);

}  // namespace converter_dialog
