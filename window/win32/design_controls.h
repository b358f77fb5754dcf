// The window design's boxes and groups as the dialog knows them: by the identifiers of resource.h, under the
// names the design gives them, with what the design table says of each.
#pragma once

#include <iterator>
#include <optional>
#include <string_view>

#include "resource.h"
#include "window_design.h"

namespace converter_dialog {

struct DesignControl {
    int id;
    std::u16string_view name;
};
inline constexpr DesignControl BoxControls[] = {{IDC_Cbl_Year, u"Cbl_Year"}, {IDC_Cbl_Month, u"Cbl_Month"},
                                                {IDC_Cbl_day, u"Cbl_day"},   {IDC_Combo1, u"Combo1"},
                                                {IDC_Combo2, u"Combo2"},     {IDC_Combo3, u"Combo3"}};
inline constexpr DesignControl GroupControls[] = {{IDC_Frame1, u"Frame1"}, {IDC_Frame2, u"Frame2"}};

// A name the table does not know would leave a box without its kind, name and tip: none may slip through.
constexpr bool EveryControlIsInTheDesign() {
    for (const DesignControl& box : BoxControls) {
        if (!window_design::BoxNamed(box.name)) return false;
    }
    for (const DesignControl& control : GroupControls) {
        bool found = false;
        for (const window_design::GroupDesign& group : window_design::Groups)
            found = found || group.name == control.name;
        if (!found) return false;
    }
    return std::size(BoxControls) == std::size(window_design::Boxes) &&
           std::size(GroupControls) == std::size(window_design::Groups);
}
static_assert(EveryControlIsInTheDesign(), "the dialog's boxes and groups are the design table's");

// What the design says of the box with this identifier, or nothing where it is no box.
constexpr const window_design::BoxDesign* BoxDesignOf(int id) {
    for (const DesignControl& box : BoxControls) {
        if (box.id == id) return window_design::BoxNamed(box.name);
    }
    return nullptr;
}

constexpr bool IsGroupBox(int id) {
    for (const DesignControl& group : GroupControls) {
        if (group.id == id) return true;
    }
    return false;
}

// The group a control stands in: a group box's own, or a box's; nothing for the other controls.
constexpr std::optional<window_design::Group> GroupOf(int id) {
    if (const window_design::BoxDesign* box = BoxDesignOf(id)) return box->group;
    for (const DesignControl& control : GroupControls) {
        for (const window_design::GroupDesign& group : window_design::Groups) {
            if (control.id == id && group.name == control.name) return group.group;
        }
    }
    return std::nullopt;
}

}  // namespace converter_dialog
