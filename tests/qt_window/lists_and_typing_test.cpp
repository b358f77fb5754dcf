// The Qt window's lists and text fields: the day list following the month, choices, typing, conversions, the lists
// opening on the shown item, the caret, and a box showing the text of the item written into it.
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QStyleFactory>
#include <QtTest>

#include "qt_form_box.h"
#include "reference_months.h"
#include "window_harness.h"

void WindowTest::dayListKeepsTheShownDay() {
    Open(QDate(2014, 10, 24));
    Type(Box("Cbl_day"), u"31"_qs);
    Choose(Box("Cbl_Month"), u"4"_qs);
    QCOMPARE(Items(Box("Cbl_day")), Numbers(1, 30));
    QCOMPARE(Box("Cbl_day")->currentText(), u"31"_qs);
    const LunarShown lunarBefore = Lunar();
    Click("Command2");  // 31 April is no date
    QCOMPARE(Lunar(), lunarBefore);

    Type(Box("Cbl_day"), u"05"_qs);
    Choose(Box("Cbl_Month"), u"10"_qs);
    QCOMPARE(Box("Cbl_day")->currentText(), u"05"_qs);
    QCOMPARE(Items(Box("Cbl_day")), Numbers(1, 31));
}

void WindowTest::choosingTheSameMonthAgainRebuildsTheDayList() {
    Open(QDate(2014, 2, 10));
    QCOMPARE(Box("Cbl_day")->count(), 28);
    Type(Box("Cbl_Year"), u"2012"_qs);
    QCOMPARE(Box("Cbl_day")->count(), 28);  // a new year alone rebuilds nothing
    Choose(Box("Cbl_Month"), u"2"_qs);
    QCOMPARE(Box("Cbl_day")->count(), 29);
    Choose(Box("Cbl_Year"), u"2013"_qs);
    QCOMPARE(Box("Cbl_day")->count(), 29);
    Click("Command2");
    QCOMPARE(Box("Cbl_day")->count(), 28);
}

void WindowTest::lunarChoicesKeepTheOtherBoxes() {
    Open(QDate(2014, 10, 24));
    Choose(Box("Combo3"), u"十五"_qs);
    Choose(Box("Combo2"), u"三"_qs);
    QCOMPARE(Lunar(), (LunarShown{u"2014"_qs, u"三"_qs, u"十五"_qs}));
    QCOMPARE(Items(Box("Combo3")), Names(reference::DayNames));
    const SolarShown solarBefore = Solar();
    Choose(Box("Combo1"), u"2020"_qs);
    Choose(Box("Combo3"), u"廿九"_qs);
    QCOMPARE(Lunar(), (LunarShown{u"2020"_qs, u"三"_qs, u"廿九"_qs}));
    QCOMPARE(Solar(), solarBefore);
}

void WindowTest::typingNeverAddsOrCompletesItems() {
    Open(QDate(2014, 10, 24));
    for (const char* name : {"Cbl_Year", "Cbl_Month", "Cbl_day", "Combo2"}) {
        QComboBox* box = Box(name);
        QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);
        QVERIFY(!box->completer());
        const QStringList before = Items(box);
        Type(box, u"1"_qs);  // a prefix of several items stays as typed
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        Type(box, u"77"_qs);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(box->currentText(), u"77"_qs);
        QCOMPARE(Items(box), before);
    }
}

void WindowTest::monthTextWithoutAMonthNameKeepsTheSelectedMonth() {
    Open(QDate(2020, 5, 5));
    SetLunar({u"2014"_qs, u"十"_qs, u"初一"_qs});
    Type(Box("Combo2"), u"x"_qs);
    Click("Command1");
    QCOMPARE(Solar(), (SolarShown{u"2014"_qs, u"11"_qs, u"22"_qs}));
    QCOMPARE(Box("Combo2")->currentText(), u"x"_qs);
    Type(Box("Combo2"), QString());
    Click("Command1");
    QCOMPARE(Solar(), (SolarShown{u"2014"_qs, u"11"_qs, u"22"_qs}));
}

void WindowTest::convertsThereAndBack() {
    Open(QDate(2020, 5, 5));
    SetSolar({u"2014"_qs, u"10"_qs, u"24"_qs});
    Click("Command2");
    QCOMPARE(Lunar(), (LunarShown{u"2014"_qs, u"闰九"_qs, u"初一"_qs}));
    SetSolar({u"2000"_qs, u"1"_qs, u"1"_qs});
    Click("Command1");
    QCOMPARE(Solar(), (SolarShown{u"2014"_qs, u"10"_qs, u"24"_qs}));
    QCOMPARE(Lunar(), (LunarShown{u"2014"_qs, u"闰九"_qs, u"初一"_qs}));

    SetSolar({u"1900"_qs, u"1"_qs, u"30"_qs});  // lunar 1899, a year the list does not hold
    Click("Command2");
    QCOMPARE(Lunar(), (LunarShown{u"1899"_qs, u"腊"_qs, u"三十"_qs}));
    QCOMPARE(Box("Combo1")->count(), 201);
    SetSolar({u"2000"_qs, u"1"_qs, u"1"_qs});
    Click("Command1");
    QCOMPARE(Solar(), (SolarShown{u"1900"_qs, u"1"_qs, u"30"_qs}));
}

// Conversions write texts into the other group; the lists follow them too.
void WindowTest::listsFollowAConversion() {
    Open(QDate(2026, 12, 22));
    SetLunar({u"2014"_qs, u"闰九"_qs, u"初一"_qs});
    Click("Command1");
    QCOMPARE(Solar(), (SolarShown{u"2014"_qs, u"10"_qs, u"24"_qs}));
    Step(Box("Cbl_Year"), Qt::Key_Down);
    Step(Box("Cbl_Month"), Qt::Key_Down);
    Step(Box("Cbl_day"), Qt::Key_Down);
    QCOMPARE(Solar(), (SolarShown{u"2015"_qs, u"11"_qs, u"25"_qs}));
    SetSolar({u"2025"_qs, u"7"_qs, u"25"_qs});
    Click("Command2");
    QCOMPARE(Lunar(), (LunarShown{u"2025"_qs, u"闰六"_qs, u"初一"_qs}));
    Step(Box("Combo2"), Qt::Key_Down);
    Step(Box("Combo3"), Qt::Key_Down);
    Step(Box("Combo1"), Qt::Key_Up);
    QCOMPARE(Lunar(), (LunarShown{u"2024"_qs, u"七"_qs, u"初二"_qs}));
}

void WindowTest::textThatIsNoItemLeavesTheListWhereItWas() {
    Open(QDate(2026, 12, 22));
    Type(Box("Cbl_day"), u"x"_qs);
    QCOMPARE(Box("Cbl_day")->currentIndex(), 21);
    Type(Box("Combo2"), u"十二月"_qs);  // its last character names no month
    QCOMPARE(Box("Combo2")->currentIndex(), 10);
    Type(Box("Cbl_Year"), u"1899"_qs);
    QCOMPARE(Box("Cbl_Year")->currentIndex(), 126);
}

void WindowTest::everyListOpensUnderItsBoxOnTheShownItem_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("shown");
    for (const char* name : {"Cbl_Year", "Cbl_Month", "Cbl_day", "Combo1", "Combo2", "Combo3"}) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString();
    }
    QTest::newRow("day with a zero") << u"Cbl_day"_qs << u"05"_qs;
    QTest::newRow("leap month") << u"Combo2"_qs << u"闰九"_qs;
}
void WindowTest::everyListOpensUnderItsBoxOnTheShownItem() {
    QFETCH(QString, box);
    QFETCH(QString, shown);
    Open(QDate(2026, 12, 22));
    QComboBox* combo = Box(qPrintable(box));
    if (!shown.isEmpty()) Type(combo, shown);
    const QString expectedItem = shown == u"05"_qs ? u"5"_qs : shown == u"闰九"_qs ? u"九"_qs : combo->currentText();
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QWidget* popup = view->window();
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), LongWait);
    QCOMPARE(view->currentIndex().row(), combo->findText(expectedItem));
    QVERIFY(view->viewport()->rect().contains(view->visualRect(view->currentIndex())));
    QVERIFY2(popup->geometry().top() >= combo->mapToGlobal(QPoint(0, combo->height())).y() - 1,
             qPrintable(QStringLiteral("popup at %1, box bottom at %2")
                            .arg(popup->geometry().top())
                            .arg(combo->mapToGlobal(QPoint(0, combo->height())).y())));
    QVERIFY(view->viewport()->height() <= 12 * view->sizeHintForRow(0));
    combo->hidePopup();
    QCOMPARE(combo->currentText(), shown.isEmpty() ? expectedItem : shown);
}

// A list that holds more items than it shows says so with a scroll bar, under Fusion and under every other style
// the machine has, as a desktop's own; a list that shows all it holds has none.
void WindowTest::listsThatScrollHaveAScrollBar() {
    const QString usual = QApplication::style()->name();
    const auto restore = qScopeGuard([&] { QApplication::setStyle(usual); });
    const QStringList styles = QStyleFactory::keys();
    QVERIFY2(styles.contains(u"Fusion"_qs), qPrintable(styles.join(u", "_qs)));
    for (const QString& style : styles) {
        QApplication::setStyle(style);
        Open(QDate(2014, 10, 24));  // lunar 2014 has a leap month: its month list holds thirteen
        for (const char* name : {"Cbl_Year", "Cbl_Month", "Cbl_day", "Combo1", "Combo2", "Combo3"}) {
            QComboBox* combo = Box(name);
            combo->showPopup();
            QAbstractItemView* view = combo->view();
            QTRY_VERIFY_WITH_TIMEOUT(view->window()->isVisible(), LongWait);
            const int rowsShown = view->viewport()->height() / view->sizeHintForRow(0);
            const bool scrolls = combo->count() > rowsShown;
            const QString what = QStringLiteral("%1 under %2: %3 items, %4 shown")
                                     .arg(QLatin1String(name), style)
                                     .arg(combo->count())
                                     .arg(rowsShown);
            QVERIFY2(view->verticalScrollBar()->isVisible() == scrolls, qPrintable(what));
            combo->hidePopup();
            QTRY_VERIFY_WITH_TIMEOUT(!view->window()->isVisible(), LongWait);
        }
        QVERIFY(Box("Cbl_Year")->count() > 12 && Box("Combo1")->count() > 12 && Box("Combo3")->count() > 12);
    }
}

// A typed text that the list lacks marks no item of the open list; the box still steps from the item it stood on.
void WindowTest::aListOpensOnNoItemForATextItLacks_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::newRow("day past April's end") << u"Cbl_day"_qs << u"31"_qs;
    QTest::newRow("year before the list") << u"Cbl_Year"_qs << u"1899"_qs;
    QTest::newRow("year past the list") << u"Cbl_Year"_qs << u"2101"_qs;
    QTest::newRow("no number") << u"Cbl_Month"_qs << u"1x"_qs;
    QTest::newRow("no month's name") << u"Combo2"_qs << u"十二月"_qs;
}
void WindowTest::aListOpensOnNoItemForATextItLacks() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    Open(QDate(2014, 4, 10));  // April: 30 days
    QComboBox* combo = Box(qPrintable(box));
    Type(combo, typed);  // key by key: "3" marks the day 3 on the way to "31"
    const int standsOn = combo->currentIndex();
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY_WITH_TIMEOUT(view->window()->isVisible(), LongWait);
    QVERIFY2(!view->currentIndex().isValid(), qPrintable(view->currentIndex().data().toString()));
    QVERIFY(!view->selectionModel()->hasSelection());
    combo->hidePopup();
    QTRY_VERIFY_WITH_TIMEOUT(!view->window()->isVisible(), LongWait);
    QCOMPARE(combo->currentText(), typed);
    QCOMPARE(combo->currentIndex(), standsOn);

    // A text the list has marks its item again.
    Type(combo, combo->itemText(1));
    combo->showPopup();
    QTRY_VERIFY_WITH_TIMEOUT(view->window()->isVisible(), LongWait);
    QCOMPARE(view->currentIndex().row(), 1);
    combo->hidePopup();
}

// Typing a text that stands for an item ("05" for "5") moves the list, not the caret: it stays at the end, and
// the next key lands there.
void WindowTest::typingKeepsTheCaretAtTheEnd_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("nextKey");
    QTest::newRow("day with a zero") << u"Cbl_day"_qs << u"05"_qs << u"7"_qs;
    QTest::newRow("month with a zero") << u"Cbl_Month"_qs << u"07"_qs << u"1"_qs;
    QTest::newRow("month with zeros") << u"Cbl_Month"_qs << u"003"_qs << u"x"_qs;
    QTest::newRow("year with a zero") << u"Cbl_Year"_qs << u"02014"_qs << u"5"_qs;
    QTest::newRow("leap month") << u"Combo2"_qs << u"闰九"_qs << u"x"_qs;
}
void WindowTest::typingKeepsTheCaretAtTheEnd() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, nextKey);
    Open(QDate(2026, 12, 22));
    QComboBox* combo = Box(qPrintable(box));
    const int indexBefore = combo->currentIndex();
    Type(combo, typed);
    QVERIFY(combo->currentIndex() != indexBefore);  // the text stands for another item: the list moved
    QCOMPARE(combo->lineEdit()->cursorPosition(), typed.size());
    QTest::keyClicks(combo->lineEdit(), nextKey);
    QCOMPARE(combo->currentText(), typed + nextKey);
}

// A box the form writes an item into shows the item's text, also where it already stood on that item with
// another text: typed "010" on the month 10, "闰九" on the lunar month 九.
void WindowTest::aSelectedItemShowsItsOwnText() {
    struct Case {
        QStringList items;
        int standsOn;
        QString shown;
        int selected;
    };
    const Case cases[] = {
        {Numbers(1, 12), 9, u"010"_qs, 9},
        {{u"八"_qs, u"九"_qs, u"十"_qs}, 1, u"闰九"_qs, 1},
        {Numbers(1, 12), 0, u"1"_qs, 9},
    };
    for (const Case& c : cases) {
        QComboBox box;
        box.setEditable(true);
        box.addItems(c.items);
        box.setCurrentIndex(c.standsOn);
        box.setEditText(c.shown);
        QtFormBox(&box).SelectItem(c.selected);
        QCOMPARE(box.currentIndex(), c.selected);
        QCOMPARE(box.currentText(), c.items.at(c.selected));
    }
}
