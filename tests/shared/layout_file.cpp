#include "layout_file.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string_view>

namespace layout_files {

std::string Describe(const Place& place) {
    std::ostringstream text;
    text << "left " << place.left << ", top " << place.top << ", " << place.width << " by " << place.height;
    return text.str();
}

namespace {

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// A line without its // comment; a // inside a quoted text is kept.
std::string WithoutComment(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (!quoted && line[i] == '/' && line[i + 1] == '/') return line.substr(0, i);
    }
    return line;
}

// A statement's arguments, split at the commas outside quoted texts.
std::vector<std::string> Arguments(std::string_view text) {
    std::vector<std::string> arguments;
    std::string current;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            arguments.push_back(Trimmed(current));
            current.clear();
        } else {
            current += c;
        }
    }
    arguments.push_back(Trimmed(current));
    return arguments;
}

std::optional<int> Number(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Whether a style expression (WS_VSCROLL | WS_TABSTOP) turns WS_TABSTOP on or off, or leaves it to the default.
std::optional<bool> TabStopIn(const std::string& style) {
    static const std::regex off(R"(\bNOT\s+WS_TABSTOP\b)"), on(R"(\bWS_TABSTOP\b)");
    if (std::regex_search(style, off)) return false;
    if (std::regex_search(style, on)) return true;
    return std::nullopt;
}

// The control statements the dialog's template may hold: whether the first argument is a text, and whether the
// control is a Tab stop unless its style says otherwise (as the resource compiler makes them).
struct Statement {
    std::string_view keyword;
    bool hasText;
    bool tabStop;
};
constexpr Statement Statements[] = {
    {"LTEXT", true, false},     {"RTEXT", true, false},        {"CTEXT", true, false},    {"GROUPBOX", true, false},
    {"PUSHBUTTON", true, true}, {"DEFPUSHBUTTON", true, true}, {"EDITTEXT", false, true}, {"COMBOBOX", false, true},
};

void ReadControl(const std::string& statement, Layout& layout) {
    const std::string keyword = statement.substr(0, statement.find_first_of(" \t"));
    const std::vector<std::string> arguments = Arguments(statement.substr(keyword.size()));
    // CONTROL "text", id, class, style, x, y, width, height; the others: ["text",] id, x, y, width, height, style.
    std::optional<std::string> text;
    std::size_t id = 0, place = 0, style = 0;
    bool tabStop = false;
    if (keyword == "CONTROL") {
        id = 1, place = 4, style = 3;
    } else {
        const auto known = std::find_if(std::begin(Statements), std::end(Statements),
                                        [&](const Statement& known) { return known.keyword == keyword; });
        if (known == std::end(Statements)) {
            layout.problems.push_back("the statement " + keyword + " is not one this test reads");
            return;
        }
        id = known->hasText ? 1 : 0;
        place = id + 1;
        style = place + 4;
        tabStop = known->tabStop;
    }
    if (arguments.size() < place + 4 || (keyword == "CONTROL" && arguments.size() <= style)) {
        layout.problems.push_back("too few arguments: " + statement);
        return;
    }
    if (id == 1) {
        const std::string& quoted = arguments[0];
        if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
            layout.problems.push_back("no quoted text: " + statement);
            return;
        }
        text = quoted.substr(1, quoted.size() - 2);
    }
    const std::string& identifier = arguments[id];
    if (!identifier.starts_with("IDC_")) {
        layout.problems.push_back("an identifier without the design's name after IDC_: " + statement);
        return;
    }
    const std::string name = identifier.substr(4);
    Place numbers;
    int* const parts[] = {&numbers.left, &numbers.top, &numbers.width, &numbers.height};
    for (std::size_t part = 0; part < std::size(parts); ++part) {
        const std::optional<int> value = Number(arguments[place + part]);
        if (!value) {
            layout.problems.push_back(name + "'s place is not four numbers: " + statement);
            return;
        }
        *parts[part] = *value;
    }
    if (arguments.size() > style) tabStop = TabStopIn(arguments[style]).value_or(tabStop);
    if (layout.controls.contains(name)) layout.problems.push_back(name + " stands twice in the template");
    layout.controls[name] = Control{numbers, text};
    if (tabStop) layout.tabOrder.push_back(name);
}

}  // namespace

Layout ReadRc(const char* path) {
    Layout layout;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        layout.problems.push_back(std::string("cannot read ") + path);
        return layout;
    }
    static const std::regex header(R"(^\s*IDD_FORM1\s+DIALOGEX\s+(-?\d+)\s*,\s*(-?\d+)\s*,\s*(\d+)\s*,\s*(\d+))");
    enum class Part { Before, Header, Body, After } part = Part::Before;
    std::vector<std::string> statements;
    std::string line;
    while (part != Part::After && std::getline(file, line)) {
        line = Trimmed(WithoutComment(line));
        std::smatch found;
        if (part == Part::Before && std::regex_search(line, found, header)) {
            layout.client = std::pair{std::stoi(found[3]), std::stoi(found[4])};
            part = Part::Header;
        } else if (part == Part::Header && (line == "BEGIN" || line == "{")) {
            part = Part::Body;
        } else if (part == Part::Body && (line == "END" || line == "}")) {
            part = Part::After;
        } else if (part == Part::Body && !line.empty()) {
            // A statement goes on over the next line where it ends in a comma or a |.
            if (!statements.empty() && (statements.back().ends_with(',') || statements.back().ends_with('|'))) {
                statements.back() += " " + line;
            } else {
                statements.push_back(line);
            }
        }
    }
    if (part != Part::After) layout.problems.push_back(std::string("no whole IDD_FORM1 DIALOGEX in ") + path);
    for (const std::string& statement : statements) ReadControl(statement, layout);
    return layout;
}

}  // namespace layout_files
