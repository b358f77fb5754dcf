// The Qt window driven by the keyboard and the wheel: the focus and Tab, the arrow keys and the wheel stepping
// through a box's list, and Enter, Space and a held Enter on the buttons.
#include <QtTest>

#include "window_harness.h"

void WindowTest::focusStartsOnLunarToSolarAndTabFollowsTheDesign() {
    Open(QDate(2014, 10, 24));
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get(), LongWait));
    QCOMPARE(QApplication::focusWidget(), Button("Command1"));
    const QList<QWidget*> order = {Button("Command2"), Box("Cbl_day"), Box("Cbl_Month"), Box("Cbl_Year"),
                                   Box("Combo3"),      Box("Combo2"),  Box("Combo1"),    Button("Command1")};
    for (QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // An editable box passes its focus to its text field.
        QVERIFY2(focused == expected || focused->parentWidget() == expected, qPrintable(expected->objectName()));
    }
}

// A step by key or wheel goes on from the item the box shows, however that text got there.
void WindowTest::keysAndWheelStepFromTheShownItem_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");  // empty: the box keeps what opening the window showed
    QTest::addColumn<int>("key");        // 0: one notch of the wheel towards the user
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("year, Down") << u"Cbl_Year"_qs << QString() << int(Qt::Key_Down) << u"2027"_qs;
    QTest::newRow("year, wheel") << u"Cbl_Year"_qs << QString() << 0 << u"2027"_qs;
    QTest::newRow("year typed, Up") << u"Cbl_Year"_qs << u"2014"_qs << int(Qt::Key_Up) << u"2013"_qs;
    QTest::newRow("day, Up") << u"Cbl_day"_qs << QString() << int(Qt::Key_Up) << u"21"_qs;
    QTest::newRow("day with a zero, Down") << u"Cbl_day"_qs << u"05"_qs << int(Qt::Key_Down) << u"6"_qs;
    QTest::newRow("solar month, Up") << u"Cbl_Month"_qs << QString() << int(Qt::Key_Up) << u"11"_qs;
    QTest::newRow("lunar month, Down") << u"Combo2"_qs << QString() << int(Qt::Key_Down) << u"腊"_qs;
    QTest::newRow("leap month, Up") << u"Combo2"_qs << u"闰九"_qs << int(Qt::Key_Up) << u"八"_qs;
    QTest::newRow("lunar month, wheel") << u"Combo2"_qs << u"三"_qs << 0 << u"四"_qs;
    QTest::newRow("lunar day, Down") << u"Combo3"_qs << QString() << int(Qt::Key_Down) << u"十五"_qs;
    QTest::newRow("lunar year, wheel") << u"Combo1"_qs << QString() << 0 << u"2027"_qs;
}
void WindowTest::keysAndWheelStepFromTheShownItem() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, shownAfter);
    Open(QDate(2026, 12, 22));  // lunar 2026 冬 十四
    QComboBox* combo = Box(qPrintable(box));
    if (!typed.isEmpty()) Type(combo, typed);
    const QStringList itemsBefore = Items(combo);
    Step(combo, key);
    QCOMPARE(combo->currentText(), shownAfter);
    QCOMPARE(Items(combo), itemsBefore);
}

// Stepping a month box is a choice of that month: the day list follows it at once.
void WindowTest::steppingTheSolarMonthRebuildsTheDayList() {
    Open(QDate(2026, 1, 22));
    QCOMPARE(Box("Cbl_day")->count(), 31);
    Step(Box("Cbl_Month"), Qt::Key_Down);
    QCOMPARE(Box("Cbl_Month")->currentText(), u"2"_qs);
    QCOMPARE(Box("Cbl_day")->count(), 28);
    QCOMPARE(Box("Cbl_day")->currentText(), u"22"_qs);
    Step(Box("Cbl_Month"), 0);
    QCOMPARE(Box("Cbl_day")->count(), 31);
    Step(Box("Cbl_day"), Qt::Key_Down);  // after the rebuild the day list still stands on the day shown
    QCOMPARE(Box("Cbl_day")->currentText(), u"23"_qs);
}

void WindowTest::enterPressesTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}
void WindowTest::enterPressesTheFocusedButton() {
    QFETCH(int, key);
    const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    Open(QDate(2020, 5, 5));
    SetSolar({u"2014"_qs, u"10"_qs, u"24"_qs});
    Button("Command2")->setFocus();
    QTest::keyClick(Button("Command2"), Qt::Key(key), modifiers);
    QCOMPARE(Lunar(), (LunarShown{u"2014"_qs, u"闰九"_qs, u"初一"_qs}));
    SetLunar({u"2025"_qs, u"闰六"_qs, u"初一"_qs});
    Button("Command1")->setFocus();
    QTest::keyClick(Button("Command1"), Qt::Key(key), modifiers);
    QCOMPARE(Solar(), (SolarShown{u"2025"_qs, u"7"_qs, u"25"_qs}));
}

// Holding Enter on a button repeats the key: the button is pressed once, and a refused date's message comes once.
void WindowTest::heldEnterPressesTheButtonOnce() {
    Open(QDate(2020, 5, 5));
    MessageBoxWatcher messages;
    SetLunar({u"2014"_qs, u"正"_qs, u"三十"_qs});
    QPushButton* button = Button("Command1");
    button->setFocus();
    QSignalSpy presses(button, &QPushButton::clicked);
    for (const bool repeated : {false, true, true, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_qs, repeated);
        QApplication::sendEvent(button, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, u"\r"_qs);
    QApplication::sendEvent(button, &release);
    QCOMPARE(presses.count(), 1);
    QCOMPARE(messages.texts(), QStringList{u"输入的农历日期不正确"_qs});
}
