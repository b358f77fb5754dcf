// A layout as a layout file gives it, and the reader of the Windows dialog's template (converter_dialog.rc): the
// numbers are the client area's pixels at 96 dpi, as window/win32/dialog_template.cpp hands them to the program,
// not dialog units; the Tab order is the controls' order, those with WS_TABSTOP. Standard library only, so that the
// Windows window's tests read the file as the layout test does.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace layout_files {

struct Place {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Place&) const = default;
};

std::string Describe(const Place& place);  // "left 14, top 27, 50 by 20"

struct Control {
    Place place;
    std::optional<std::string> text;  // what it shows: a label's, a button's text or a group's title
};

// A layout as one file gives it: the window's client size, the controls by their design name, the Tab order, and
// what could not be read, which fails the tests.
struct Layout {
    std::optional<std::pair<int, int>> client;
    std::map<std::string, Control> controls;
    std::vector<std::string> tabOrder;
    std::vector<std::string> problems;
};

// The dialog the program loads (IDD_FORM1), from its header to its END; what could not be read is in its problems.
Layout ReadRc(const char* path);

}  // namespace layout_files
