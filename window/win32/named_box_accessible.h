// Names the window's boxes for screen readers on Windows: a box's accessible name is what it holds (阳历年 …), its
// value what it shows and its description the group's tip, where Windows would otherwise borrow a neighbouring
// label's text.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace named_box_accessible {

struct BoxTexts {
    std::wstring name;
    std::function<std::wstring()> value, description;
};

// From now on the box (and the text field inside it, where it has one) answers screen readers with these texts;
// everything else is Windows' own answer for a combo box.
void Name(HWND box, BoxTexts texts);

}  // namespace named_box_accessible
