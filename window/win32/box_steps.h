// The arrow keys, the mouse wheel and typing over the window's boxes, the same under every Windows.
#pragma once

#include <windows.h>

#include <string>

namespace converter_dialog {

struct Dialog;

// A fine wheel or a touchpad turns a notch in parts: what it has turned so far short of a notch, over this box.
struct WheelState {
    HWND box = nullptr;
    int part = 0;
};

// The characters typed into this box's open list so far, the last of them at this tick count.
struct TypeAheadState {
    HWND box = nullptr;
    std::wstring typed;
    DWORD at = 0;
};

// From now on ↑ and ↓ in a box whose list is closed, and a notch of the wheel over it, step its list by the form's
// rule, and a step in a month box is a choice of that month; over an open list the wheel scrolls the list. Typing
// into an open choice-only list goes to the first item the typed characters begin, the characters typed within the
// system's double-click time of each other counting together, as Windows' list boxes do. Windows' own boxes do not
// all do this (Wine's do not).
void StepBoxesByKeysAndWheel(Dialog& dialog);

// A list opens: what is typed into it begins anew.
void ForgetTyped(TypeAheadState& typeAhead);

}  // namespace converter_dialog
