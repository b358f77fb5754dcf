// The Qt window as it opens: its design, its fonts, its colours and its icon.
#include <QFontInfo>
#include <QGroupBox>
#include <QtTest>

#include "window_design.h"
#include "window_harness.h"

void WindowTest::opensWithTheDesignedWindow() {
    Open(QDate(2014, 10, 24));
    QCOMPARE(form->windowTitle(), u"岚舟阴阳历转换 1.0 "_qs);
    QCOMPARE(form->size(), QSize(238, 191));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->palette().color(QPalette::Window), QColor(255, 192, 192));
    QCOMPARE(Button("Command2")->text(), u"阳历转阴历"_qs);
    QCOMPARE(Button("Command1")->text(), u"阴历转阳历"_qs);
    QCOMPARE(form->findChild<QGroupBox*>(u"Frame1"_qs)->title(), u"请选择阳历日期"_qs);
    QCOMPARE(form->findChild<QGroupBox*>(u"Frame2"_qs)->title(), u"请选择阴历日期"_qs);
    const std::pair<const char*, QString> labels[] = {{"Label3", u"年"_qs},
                                                      {"Label4", u"月"_qs},
                                                      {"Label7", u"日"_qs},
                                                      {"Label2_0", u"年"_qs},
                                                      {"Label2_1", u"月"_qs}};
    for (const auto& [name, text] : labels) {
        const auto* label = form->findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY2(label, name);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
    // The solar group above the first button, the lunar group below it, the second button last.
    QVERIFY(form->findChild<QGroupBox*>(u"Frame1"_qs)->geometry().bottom() < Button("Command2")->y());
    QVERIFY(Button("Command2")->geometry().bottom() < form->findChild<QGroupBox*>(u"Frame2"_qs)->y());
    QVERIFY(form->findChild<QGroupBox*>(u"Frame2"_qs)->geometry().bottom() < Button("Command1")->y());
    QVERIFY(form->rect().contains(Button("Command1")->geometry()));
    QVERIFY(Box("Cbl_Year")->isEditable() && Box("Cbl_Month")->isEditable() && Box("Cbl_day")->isEditable() &&
            Box("Combo2")->isEditable());
    QVERIFY(!Box("Combo1")->isEditable() && !Box("Combo3")->isEditable());
    // Every box of the design table is in the form file under its name, of the table's kind and named by it.
    for (const window_design::BoxDesign& design : window_design::Boxes) {
        const auto* box = form->findChild<QComboBox*>(Q(design.name));
        QVERIFY2(box, qPrintable(Q(design.name)));
        QCOMPARE(box->isEditable(), design.editable);
        QCOMPARE(box->accessibleName(), Q(design.accessibleName));
    }
}

void WindowTest::fontsAreTheSongAndKaiFaces() {
    Open(QDate(2014, 10, 24));
    const QStringList song = {u"SimSun"_qs, u"宋体"_qs, u"AR PL UMing CN"_qs};
    const QStringList kai = {u"KaiTi"_qs, u"楷体_GB2312"_qs, u"AR PL UKai CN"_qs};
    QVERIFY2(song.contains(QFontInfo(Box("Cbl_Year")->font()).family()),
             qPrintable(QFontInfo(Box("Cbl_Year")->font()).family()));
    QVERIFY2(song.contains(QFontInfo(Button("Command1")->font()).family()),
             qPrintable(QFontInfo(Button("Command1")->font()).family()));
    const QFont frameFont = form->findChild<QGroupBox*>(u"Frame2"_qs)->font();
    QVERIFY2(kai.contains(QFontInfo(frameFont).family()), qPrintable(QFontInfo(frameFont).family()));
    QVERIFY(frameFont.bold());
    QCOMPARE(frameFont.pointSizeF(), 10.5);
    QCOMPARE(Box("Combo3")->font().pointSizeF(), 9.0);
    QVERIFY(!Box("Combo3")->font().bold());
}

// A lunar year outside the list is drawn as dark as one of the list.
void WindowTest::yearOutsideTheListIsDrawnLikeAChosenYear() {
    Open(QDate(1900, 1, 15));  // lunar 1899
    QCOMPARE(ShownYear(Box("Combo1")), u"1899"_qs);
    const int outsideTheList = DarkestGrey(Box("Combo1")->grab().toImage());
    Choose(Box("Combo1"), u"2014"_qs);
    const int chosen = DarkestGrey(Box("Combo1")->grab().toImage());
    QVERIFY2(qAbs(outsideTheList - chosen) <= 10,
             qPrintable(QStringLiteral("%1 against %2").arg(outsideTheList).arg(chosen)));
}

void WindowTest::bothButtonsArePink() {
    Open(QDate(2014, 10, 24));
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get(), LongWait));
    for (const char* name : {"Command1", "Command2"}) {
        Button(name)->setFocus();  // focused, it has a darker border and still the pink
        const QImage image = Button(name)->grab().toImage();
        // Inside the border, above the caption.
        QCOMPARE(QColor(image.pixel(8, 4)), QColor(255, 192, 192));
        QCOMPARE(QColor(image.pixel(image.width() - 9, image.height() - 5)), QColor(255, 192, 192));
    }
}

void WindowTest::windowHasAFixedSizeAndItsOwnIcon() {
    Open(QDate(2014, 10, 24));
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!form->windowIcon().isNull());
    QVERIFY(!form->windowIcon().pixmap(32, 32).isNull());
    SetUpApplication();
    QCOMPARE(QGuiApplication::desktopFileName(), u"lunar-converter"_qs);
}
