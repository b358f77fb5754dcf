// The window's layout stands in two files, one for each face: the Qt form (window/qt/converter_window.ui) and the
// Windows dialog's template (window/win32/converter_dialog.rc). Both must give every control the same place, the
// same size and the same text, the window the same size, and the controls the same Tab order.
//
// How each file is read, as each face reads it:
// - the .ui: a widget's geometry is relative to its parent widget (a box's to its group box), the top widget's is
//   the window's client area; the Tab order is the <tabstops> list, else the focus-taking widgets' order;
// - the .rc: the numbers are the client area's pixels at 96 dpi, as window/win32/dialog_template.cpp hands them to
//   the program, not dialog units; the Tab order is the controls' order, those with WS_TABSTOP.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Place {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Place&) const = default;
};

std::string Describe(const Place& place) {
    std::ostringstream text;
    text << "left " << place.left << ", top " << place.top << ", " << place.width << " by " << place.height;
    return text.str();
}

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

// --- the .ui ---

// Widgets that take the focus by Tab in Qt; the others (labels, group boxes) are passed over.
bool TakesTabFocus(const QString& widgetClass) {
    static const std::set<QString> classes = {u"QPushButton"_qs, u"QComboBox"_qs,    u"QLineEdit"_qs,
                                              u"QCheckBox"_qs,   u"QRadioButton"_qs, u"QSpinBox"_qs};
    return classes.contains(widgetClass);
}

std::optional<Place> ReadRect(QXmlStreamReader& xml) {
    std::optional<Place> place;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"rect") {
            xml.skipCurrentElement();
            continue;
        }
        place.emplace();
        while (xml.readNextStartElement()) {
            const QString part = xml.name().toString();
            bool number = false;
            const int value = xml.readElementText().toInt(&number);
            if (!number) return std::nullopt;
            if (part == u"x") place->left = value;
            if (part == u"y") place->top = value;
            if (part == u"width") place->width = value;
            if (part == u"height") place->height = value;
        }
    }
    return place;
}

std::optional<std::string> ReadString(QXmlStreamReader& xml) {
    std::optional<std::string> text;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"string") {
            text = xml.readElementText().toStdString();
        } else {
            xml.skipCurrentElement();
        }
    }
    return text;
}

Layout ReadUi(const char* path) {
    Layout layout;
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly)) {
        layout.problems.push_back(std::string("cannot read ") + path);
        return layout;
    }
    // The widgets open around the reader, each with its top left corner in the client area once its geometry is
    // read; the top widget is the window, its corner the client area's.
    struct OpenWidget {
        std::string name;
        QString widgetClass;
        std::optional<std::pair<int, int>> corner;
    };
    std::vector<OpenWidget> open;
    std::vector<std::string> focusOrder;
    std::optional<std::vector<std::string>> tabStops;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"widget" && !open.empty()) {
            if (open.size() > 1 && !open.back().corner)
                layout.problems.push_back(open.back().name + " has no geometry");
            open.pop_back();
            continue;
        }
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"widget") {
            OpenWidget widget{xml.attributes().value(QStringLiteral("name")).toString().toStdString(),
                              xml.attributes().value(QStringLiteral("class")).toString(), std::nullopt};
            if (open.empty()) widget.corner = std::pair{0, 0};
            if (open.size() > 1 && !open.back().corner) {
                layout.problems.push_back(widget.name + " comes before its parent's geometry");
            }
            if (open.size() >= 1 && TakesTabFocus(widget.widgetClass)) focusOrder.push_back(widget.name);
            open.push_back(widget);
        } else if (xml.name() == u"layout") {
            layout.problems.push_back("a Qt layout places the widgets, where this test reads fixed geometries");
            xml.skipCurrentElement();
        } else if (xml.name() == u"property" && !open.empty()) {
            const QString property = xml.attributes().value(QStringLiteral("name")).toString();
            OpenWidget& widget = open.back();
            if (property == u"geometry") {
                const std::optional<Place> place = ReadRect(xml);
                if (!place) {
                    layout.problems.push_back(widget.name + "'s geometry cannot be read");
                } else if (open.size() == 1) {
                    layout.client = std::pair{place->width, place->height};
                } else if (const auto& parent = open[open.size() - 2].corner) {
                    Place inClient = *place;
                    inClient.left += parent->first;
                    inClient.top += parent->second;
                    widget.corner = std::pair{inClient.left, inClient.top};
                    layout.controls[widget.name].place = inClient;
                }
            } else if ((property == u"text" || property == u"title") && open.size() > 1) {
                layout.controls[widget.name].text = ReadString(xml);
            } else {
                xml.skipCurrentElement();
            }
        } else if (xml.name() == u"tabstops") {
            tabStops.emplace();
            while (xml.readNextStartElement()) {
                if (xml.name() == u"tabstop") {
                    tabStops->push_back(xml.readElementText().toStdString());
                } else {
                    xml.skipCurrentElement();
                }
            }
        }
    }
    if (xml.hasError()) layout.problems.push_back("the XML cannot be read: " + xml.errorString().toStdString());
    if (tabStops) {
        // A focus-taking widget the list leaves out would still take the focus, somewhere the list does not say.
        for (const std::string& name : focusOrder) {
            if (std::find(tabStops->begin(), tabStops->end(), name) == tabStops->end()) {
                layout.problems.push_back(name + " takes the focus but is not in <tabstops>");
            }
        }
        layout.tabOrder = *tabStops;
    } else {
        layout.tabOrder = focusOrder;
    }
    return layout;
}

// --- the .rc ---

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

// The dialog the program loads (IDD_FORM1, see dialog_template.cpp), from its header to its END.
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

// --- the checks ---

class LayoutFiles : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ui = new Layout(ReadUi(LUNAR_UI_FILE));
        rc = new Layout(ReadRc(LUNAR_RC_FILE));
    }
    static void TearDownTestSuite() {
        delete ui;
        delete rc;
    }
    void SetUp() override {
        for (const std::string& problem : ui->problems) ADD_FAILURE() << LUNAR_UI_FILE << ": " << problem;
        for (const std::string& problem : rc->problems) ADD_FAILURE() << LUNAR_RC_FILE << ": " << problem;
        ASSERT_TRUE(ui->problems.empty() && rc->problems.empty());
        ASSERT_FALSE(ui->controls.empty()) << LUNAR_UI_FILE << " gives no controls";
    }
    static inline Layout* ui = nullptr;
    static inline Layout* rc = nullptr;
};

TEST_F(LayoutFiles, WindowIsTheSameSize) {
    ASSERT_TRUE(ui->client) << "the .ui gives the window no size";
    ASSERT_TRUE(rc->client) << "the .rc gives the window no size";
    EXPECT_EQ(ui->client, rc->client) << "the .ui's window is " << ui->client->first << " by " << ui->client->second
                                      << ", the .rc's " << rc->client->first << " by " << rc->client->second;
}

TEST_F(LayoutFiles, BothHoldTheSameControls) {
    for (const auto& [name, control] : ui->controls)
        EXPECT_TRUE(rc->controls.contains(name)) << name << " is not in the .rc";
    for (const auto& [name, control] : rc->controls)
        EXPECT_TRUE(ui->controls.contains(name)) << name << " is not in the .ui";
}

TEST_F(LayoutFiles, EachControlHasTheSamePlaceAndSize) {
    for (const auto& [name, control] : ui->controls) {
        const auto other = rc->controls.find(name);
        if (other == rc->controls.end()) continue;  // BothHoldTheSameControls names it
        EXPECT_EQ(control.place, other->second.place) << name << ": the .ui places it at " << Describe(control.place)
                                                      << ", the .rc at " << Describe(other->second.place);
    }
}

TEST_F(LayoutFiles, EachControlShowsTheSameText) {
    for (const auto& [name, control] : ui->controls) {
        const auto other = rc->controls.find(name);
        if (other == rc->controls.end()) continue;
        EXPECT_EQ(control.text.value_or(""), other->second.text.value_or(""))
            << name << ": the .ui shows \"" << control.text.value_or("") << "\", the .rc \""
            << other->second.text.value_or("") << "\"";
    }
}

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

TEST_F(LayoutFiles, TabOrderIsTheSame) {
    const std::size_t common = std::min(ui->tabOrder.size(), rc->tabOrder.size());
    const auto differs =
        std::mismatch(ui->tabOrder.begin(), ui->tabOrder.begin() + static_cast<long>(common), rc->tabOrder.begin());
    if (differs.first != ui->tabOrder.begin() + static_cast<long>(common)) {
        ADD_FAILURE() << "Tab stop " << (differs.first - ui->tabOrder.begin()) + 1 << " is " << *differs.first
                      << " in the .ui and " << *differs.second << " in the .rc";
    }
    EXPECT_EQ(ui->tabOrder, rc->tabOrder)
        << "the .ui's Tab order: " << Joined(ui->tabOrder) << "\nthe .rc's Tab order: " << Joined(rc->tabOrder);
}

}  // namespace
