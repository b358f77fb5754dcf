// The mouse wheel over the window's boxes, the same under every Windows.
#pragma once

#include "dialog_state.h"

namespace converter_dialog {

// From now on one notch of the wheel over a box, its list closed, steps to the item before or after the current
// one, as the arrow keys do, and a step in a month box is a choice of that month; over an open list the wheel
// scrolls the list. Windows' own boxes do not all do this (Wine's do not).
void StepBoxesOnWheel(Dialog& dialog);

}  // namespace converter_dialog
