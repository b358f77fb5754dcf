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

#include "layout_file.h"
namespace {

using layout_files::Control;
using layout_files::Describe;
using layout_files::Layout;
using layout_files::Place;
using layout_files::ReadRc;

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
