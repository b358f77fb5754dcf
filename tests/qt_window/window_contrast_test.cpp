// Every text of the Qt window readable on the desktop it opens on: the contrast (WCAG's ratio of relative
// luminances) between each text's ink and the background behind it is at least 4.5:1, on the default desktop and on
// a dark one (a dark application palette, as a dark desktop theme gives, set before the window opens).
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QtTest>
#include <cmath>
#include <map>
#include <memory>

#include "converter_window.h"
#include "lunar_calendar.h"
#include "text_contrast.h"
#include "window_design.h"
#include "window_test_support.h"

namespace {

constexpr double ReadableContrast = text_contrast::Readable;

text_contrast::Channels ChannelsOf(QRgb colour) {
    return {qRed(colour), qGreen(colour), qBlue(colour)};
}
double Contrast(QRgb a, QRgb b) {
    return text_contrast::Contrast(ChannelsOf(a), ChannelsOf(b));
}

using Ink = text_contrast::Ink<QRgb>;
Ink InkIn(const QImage& image, const QRect& place) {
    std::map<QRgb, int> counts;
    // The place in the widget's own units; the picture has the screen's pixels.
    const qreal scale = image.devicePixelRatio();
    const QRect pixels(QPoint(qFloor(place.left() * scale), qFloor(place.top() * scale)),
                       QPoint(qCeil((place.right() + 1) * scale) - 1, qCeil((place.bottom() + 1) * scale) - 1));
    const QRect inside = pixels.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y) | 0xff000000];
    }
    return text_contrast::InkAmong(counts, ChannelsOf);
}

QString Rgb(QRgb colour) {
    return QStringLiteral("%1,%2,%3").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

QRgb RgbOf(window_design::Colour colour) {
    return qRgb(colour.red, colour.green, colour.blue);
}

// A dark desktop theme's palette: light texts on dark grounds.
QPalette DarkPalette() {
    QPalette dark;
    const QColor ground(45, 45, 45), base(30, 30, 30), text(240, 240, 240);
    for (const auto& [role, colour] : {std::pair{QPalette::Window, ground},
                                       {QPalette::WindowText, text},
                                       {QPalette::Base, base},
                                       {QPalette::AlternateBase, ground},
                                       {QPalette::Text, text},
                                       {QPalette::Button, ground},
                                       {QPalette::ButtonText, text},
                                       {QPalette::BrightText, text},
                                       {QPalette::ToolTipBase, base},
                                       {QPalette::ToolTipText, text},
                                       {QPalette::PlaceholderText, QColor(160, 160, 160)},
                                       {QPalette::Highlight, QColor(42, 130, 218)},
                                       {QPalette::HighlightedText, QColor(255, 255, 255)}}) {
        dark.setColor(role, colour);
    }
    return dark;
}

}  // namespace

class WindowContrastTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;
    QPalette desktopPalette;

    void Open() {
        form = std::make_unique<Form1>(QDate(2014, 10, 24));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), LongWait));
        // The focus in a box, with nothing selected: no focus frame on a button.
        QLineEdit* edit = form->findChild<QComboBox*>(u"Cbl_Year"_qs)->lineEdit();
        edit->setFocus();
        edit->deselect();
    }

    // Where each text stands in the window, with what it is and whether it stands on a colour of the design.
    struct TextPlace {
        QString what;
        QRect place;
        bool onDesignColour;
    };
    QList<TextPlace> Texts() const {
        QList<TextPlace> texts;
        const auto inWindow = [this](const QWidget* widget, QRect place) {
            return place.translated(widget->mapTo(form.get(), QPoint(0, 0)));
        };
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            texts.push_back({label->objectName(), inWindow(label, label->rect()), true});
        }
        for (const QGroupBox* group : form->findChildren<QGroupBox*>()) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            const QRect title =
                group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
            texts.push_back({group->objectName(), inWindow(group, title), true});
        }
        for (const QPushButton* button : form->findChildren<QPushButton*>()) {
            texts.push_back({button->objectName(), inWindow(button, button->rect().adjusted(4, 4, -4, -4)), true});
        }
        for (const QComboBox* box : form->findChildren<QComboBox*>()) {
            if (const QLineEdit* edit = box->lineEdit()) {
                texts.push_back({box->objectName(), inWindow(edit, edit->rect()), false});
                continue;
            }
            QStyleOptionComboBox option;
            option.initFrom(box);
            const QRect field =
                box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
            texts.push_back({box->objectName(), inWindow(box, field), false});
        }
        return texts;
    }

    void VerifyEveryTextReadable(const QString& desktop) {
        const QImage picture = form->grab().toImage();
        // Kept in the folder LUNAR_PICTURES names, for a person to look at.
        if (const QString folder = qEnvironmentVariable("LUNAR_PICTURES"); !folder.isEmpty()) {
            picture.save(folder + QStringLiteral("/qt-%1-%2.png").arg(desktop, QGuiApplication::platformName()));
        }
        // Every text of the layout is looked at: the labels, the groups' titles, the buttons and the boxes.
        QStringList looked, expected{u"Label3"_qs, u"Label4"_qs, u"Label7"_qs,   u"Label2_0"_qs, u"Label2_1"_qs,
                                     u"Frame1"_qs, u"Frame2"_qs, u"Command1"_qs, u"Command2"_qs};
        for (const window_design::BoxDesign& box : window_design::Boxes) expected << Q(box.name);
        for (const TextPlace& text : Texts()) looked << text.what;
        looked.sort();
        expected.sort();
        QCOMPARE(looked, expected);
        for (const TextPlace& text : Texts()) {
            const Ink ink = InkIn(picture, text.place);
            const QString seen =
                QStringLiteral("%1 desktop: %2 in %3 on %4").arg(desktop, text.what, Rgb(ink.ink), Rgb(ink.background));
            QVERIFY2(ink.contrast >= ReadableContrast, qPrintable(seen));
            // On the pink, or on the style's shade of it inside a group's frame.
            if (text.onDesignColour) {
                QVERIFY2(Contrast(ink.background, RgbOf(window_design::WindowColours.background)) < 1.05,
                         qPrintable(seen));
            }
        }
    }

    // A button under the pointer and a held one keep a readable caption.
    void VerifyHotAndPressedButtonsReadable(const QString& desktop) {
        auto* button = form->findChild<QPushButton*>(u"Command2"_qs);
        const QRect inside = button->rect().adjusted(4, 4, -4, -4);
        QTest::mouseMove(button, button->rect().center());
        QVERIFY(QTest::qWaitFor([button] { return button->underMouse(); }, LongWait));
        const Ink hot = InkIn(button->grab().toImage(), inside);
        button->setDown(true);
        const Ink pressed = InkIn(button->grab().toImage(), inside);
        button->setDown(false);
        QTest::mouseMove(form.get(), QPoint(1, 1));
        QVERIFY2(hot.background == RgbOf(window_design::ButtonHot), qPrintable(Rgb(hot.background)));
        QVERIFY2(pressed.background == RgbOf(window_design::ButtonPressed), qPrintable(Rgb(pressed.background)));
        for (const Ink& state : {hot, pressed}) {
            QVERIFY2(
                state.contrast >= ReadableContrast,
                qPrintable(QStringLiteral("%1 desktop: %2 on %3").arg(desktop, Rgb(state.ink), Rgb(state.background))));
        }
    }

private slots:
    void initTestCase() {
        lunar_calendar::FillCalendarTables();
        desktopPalette = QApplication::palette();
    }
    void cleanup() {
        form.reset();
        QApplication::setPalette(desktopPalette);
    }

    void everyTextIsReadableOnTheDefaultDesktop() {
        Open();
        VerifyEveryTextReadable(u"default"_qs);
        VerifyHotAndPressedButtonsReadable(u"default"_qs);
    }

    void everyTextIsReadableOnADarkDesktop() {
        QApplication::setPalette(DarkPalette());
        Open();
        VerifyEveryTextReadable(u"dark"_qs);
        VerifyHotAndPressedButtonsReadable(u"dark"_qs);
    }
};

QTEST_MAIN(WindowContrastTest)
#include "window_contrast_test.moc"
