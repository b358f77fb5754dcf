#include "dialog_template.h"

#include <cstring>

#include "design_controls.h"
#include "resource.h"

namespace converter_dialog {

namespace {

// A template string field: none, an ordinal, or a string ending in a zero unit. Gives nullptr where the field
// would run past the template's end.
const WORD* SkipStringOrOrdinal(const WORD* field, const WORD* end) {
    if (!field || field >= end) return nullptr;
    if (*field == 0x0000) return field + 1;
    if (*field == 0xFFFF) return end - field >= 2 ? field + 2 : nullptr;
    while (field < end && *field != 0) ++field;
    return field < end ? field + 1 : nullptr;
}

const WORD* AlignToDword(const WORD* position, const BYTE* start) {
    const auto offset = static_cast<std::size_t>(reinterpret_cast<const BYTE*>(position) - start);
    return reinterpret_cast<const WORD*>(start + ((offset + 3) & ~std::size_t{3}));
}

// An editable box has a text field that scrolls; a choice-only box draws its items itself, and a text outside
// its list (Win32FormBox).
DWORD BoxStyle(DWORD style, bool editable) {
    constexpr DWORD kinds = CBS_SIMPLE | CBS_DROPDOWN | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | CBS_OWNERDRAWFIXED |
                            CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
    return (style & ~kinds) |
           (editable ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
}

}  // namespace

std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE instance) {
    const HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(IDD_FORM1), MAKEINTRESOURCEW(5));  // RT_DIALOG
    if (!resource) return std::nullopt;
    const auto* source = static_cast<const BYTE*>(LockResource(LoadResource(instance, resource)));
    const DWORD size = SizeofResource(instance, resource);
    if (!source || size < 26) return std::nullopt;
    DialogTemplate result;
    result.dialog.resize((size + 3) / 4);
    auto* const start = reinterpret_cast<BYTE*>(result.dialog.data());
    std::memcpy(start, source, size);
    auto* const words = reinterpret_cast<WORD*>(start);
    if (words[0] != 1 || words[1] != 0xFFFF) return std::nullopt;  // DLGTEMPLATEEX only
    // dlgVer, signature, helpID (2 words), exStyle (2), style (2), item count, x, y, cx, cy.
    const DWORD style = MAKELONG(words[6], words[7]);
    const WORD itemCount = words[8];
    result.layout.client = {static_cast<SHORT>(words[11]), static_cast<SHORT>(words[12])};
    const WORD* const end = reinterpret_cast<const WORD*>(start + size);
    const WORD* field = words + 13;
    field = SkipStringOrOrdinal(field, end);  // menu
    field = SkipStringOrOrdinal(field, end);  // class
    field = SkipStringOrOrdinal(field, end);  // caption
    if (field && (style & (DS_SETFONT | DS_SHELLFONT))) {
        field = end - field > 3 ? field + 3 : nullptr;  // point size, weight, italic and character set
        field = SkipStringOrOrdinal(field, end);
    }
    for (WORD item = 0; item < itemCount; ++item) {
        if (!field) return std::nullopt;
        field = AlignToDword(field, start);
        if (reinterpret_cast<const BYTE*>(field) + 26 > start + size) return std::nullopt;
        // helpID (2 words), exStyle (2), style (2), x, y, cx, cy, id (2).
        const RECT place{static_cast<SHORT>(field[6]), static_cast<SHORT>(field[7]), static_cast<SHORT>(field[8]),
                         static_cast<SHORT>(field[9])};
        const int id = static_cast<int>(MAKELONG(field[10], field[11]));
        result.layout.controls[id] = place;
        if (const window_design::BoxDesign* box = BoxDesignOf(id)) {
            WORD* const itemStyle = words + (field - words) + 4;
            const DWORD completed = BoxStyle(MAKELONG(itemStyle[0], itemStyle[1]), box->editable);
            itemStyle[0] = LOWORD(completed);
            itemStyle[1] = HIWORD(completed);
        }
        field += 12;
        field = SkipStringOrOrdinal(field, end);  // class
        field = SkipStringOrOrdinal(field, end);  // text
        if (!field || field >= end) return std::nullopt;
        const WORD extra = *field++;
        if (reinterpret_cast<const BYTE*>(field) + extra > start + size) return std::nullopt;
        field = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(field) + extra);
    }
    return result;
}

}  // namespace converter_dialog
