// The dialog's template (converter_dialog.rc), read and completed before the dialog is made from it.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <vector>

namespace converter_dialog {

// The positions and sizes the template gives its controls: the design's pixels at 96 dpi (see
// converter_dialog.rc), not dialog units.
struct TemplateLayout {
    SIZE client{};
    std::map<int, RECT> controls;  // identifier -> left, top, width, height
};

// A box of the template as the program makes it itself: its identifier and styles, in the template's order.
struct TemplateBox {
    int id = 0;
    DWORD style = 0, exStyle = 0;
};

struct DialogTemplate {
    TemplateLayout layout;
    // The template as the dialog is made from it: each box of the design is editable or choice only as the design
    // table says (the template gives only its place and Tab stop). DWORD-aligned, as Windows wants it.
    std::vector<DWORD> dialog;
    // The same template without its boxes, and the boxes it leaves out. A box made from the template is made at
    // the template's numbers in dialog units and must be moved to its place at the monitor's DPI, and each move
    // of a combo box places its field and its list again (about 2 ms under Wine): the program makes the boxes
    // itself where they go, after the template's other controls, so that they keep their places in the Tab order.
    std::vector<DWORD> dialogWithoutBoxes;
    std::vector<TemplateBox> boxes;

    const DLGTEMPLATE* Template() const { return reinterpret_cast<const DLGTEMPLATE*>(dialog.data()); }
    const DLGTEMPLATE* TemplateWithoutBoxes() const {
        return reinterpret_cast<const DLGTEMPLATE*>(dialogWithoutBoxes.data());
    }
};

// Nothing where the resource is missing or not a DLGTEMPLATEEX that can be read to its end.
std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE instance);

}  // namespace converter_dialog
