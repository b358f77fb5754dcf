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

struct DialogTemplate {
    TemplateLayout layout;
    // The template as the dialog is made from it: each box of the design is editable or choice only as the design
    // table says (the template gives only its place and Tab stop). DWORD-aligned, as Windows wants it.
    std::vector<DWORD> dialog;

    const DLGTEMPLATE* Template() const { return reinterpret_cast<const DLGTEMPLATE*>(dialog.data()); }
};

// Nothing where the resource is missing or not a DLGTEMPLATEEX that can be read to its end.
std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE instance);

}  // namespace converter_dialog
