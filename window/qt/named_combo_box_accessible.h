// Screen readers on Linux hear the window's boxes by what they hold (阳历年 …), not by what they show.
#pragma once

// From now on every box of the converter window answers screen readers by its accessible name, with its shown
// text as its value and its group's tip as its description.
void NameComboBoxesForScreenReaders();
