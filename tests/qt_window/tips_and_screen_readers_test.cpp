// What screen readers hear of the Qt window, and its tips: what they show, their second line, and how an open
// tip keeps up with what it describes.
#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QToolTip>
#include <QtTest>
#include <functional>

#include "window_harness.h"

void WindowTest::screenReadersHearWhatEachBoxHolds() {
    Open(QDate(2026, 12, 22));
    const std::pair<const char*, QString> boxes[] = {{"Cbl_Year", u"阳历年"_qs}, {"Cbl_Month", u"阳历月"_qs},
                                                     {"Cbl_day", u"阳历日"_qs},  {"Combo1", u"阴历年"_qs},
                                                     {"Combo2", u"阴历月"_qs},   {"Combo3", u"阴历日"_qs}};
    for (const auto& [name, accessibleName] : boxes) {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Box(name));
        QVERIFY2(box, name);
        QCOMPARE(box->role(), QAccessible::ComboBox);
        QCOMPARE(box->text(QAccessible::Name), accessibleName);
        QCOMPARE(box->text(QAccessible::Value), ShownYear(Box(name)));
        // The focus goes to an editable box's text field: it too is heard by the box's name.
        if (QLineEdit* edit = Box(name)->lineEdit()) {
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
            QVERIFY2(field, name);
            QCOMPARE(field->text(QAccessible::Name), accessibleName);
        }
    }
    Type(Box("Cbl_day"), u"05"_qs);
    QCOMPARE(QAccessible::queryAccessibleInterface(Box("Cbl_day"))->text(QAccessible::Value), u"05"_qs);
    SetSolar({u"1900"_qs, u"1"_qs, u"30"_qs});
    Click("Command2");  // lunar 1899, shown outside the year list
    QCOMPARE(QAccessible::queryAccessibleInterface(Box("Combo1"))->text(QAccessible::Value), u"1899"_qs);
    // A choice-only box gives its shown text as text too, which is what AT-SPI passes on.
    QAccessibleTextInterface* lunarYearText = QAccessible::queryAccessibleInterface(Box("Combo1"))->textInterface();
    QVERIFY(lunarYearText);
    QCOMPARE(lunarYearText->text(0, lunarYearText->characterCount()), u"1899"_qs);
    QCOMPARE(QAccessible::queryAccessibleInterface(Box("Combo2"))->text(QAccessible::Value), u"腊"_qs);

    const std::pair<const char*, const char*> labels[] = {{"Label3", "Cbl_Year"},
                                                          {"Label4", "Cbl_Month"},
                                                          {"Label7", "Cbl_day"},
                                                          {"Label2_0", "Combo1"},
                                                          {"Label2_1", "Combo2"}};
    for (const auto& [label, box] : labels) {
        QCOMPARE(form->findChild<QLabel*>(QString::fromLatin1(label))->buddy(), Box(box));
    }
    for (const char* button : {"Command1", "Command2"}) {
        QCOMPARE(QAccessible::queryAccessibleInterface(Button(button))->text(QAccessible::Name),
                 Button(button)->text());
    }
}

// Hovering shows the lunar year's stem, branch and animal and the solar date's weekday, for what the boxes show
// when the tip opens; screen readers get the same text as the boxes' description.
void WindowTest::tipsShowTheLunarYearAndTheWeekday() {
    Open(QDate(2020, 5, 5));
    const auto description = [](QWidget* box) {
        return QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description);
    };
    QCOMPARE(HoverOver(Box("Combo1")), u"庚子年（鼠年）"_qs);
    SetSolar({u"2014"_qs, u"10"_qs, u"24"_qs});
    Click("Command2");
    QCOMPARE(HoverOver(Box("Combo1")), u"甲午年（马年）"_qs);
    QCOMPARE(HoverOver(form->findChild<QWidget*>(u"Frame2"_qs)), u"甲午年（马年）"_qs);
    QCOMPARE(HoverOver(Box("Cbl_day")), u"星期五"_qs);
    QCOMPARE(HoverOver(Box("Cbl_day")->lineEdit()), u"星期五"_qs);
    QCOMPARE(description(Box("Combo3")), u"甲午年（马年）"_qs);
    QCOMPARE(description(Box("Cbl_Year")), u"星期五"_qs);
    QCOMPARE(QFontInfo(QToolTip::font()).family(), QFontInfo(Box("Cbl_Year")->font()).family());

    Type(Box("Cbl_day"), u"05"_qs);
    QCOMPARE(HoverOver(Box("Cbl_day")), u"星期日"_qs);
    Type(Box("Cbl_day"), u"x"_qs);
    HoverOver(Box("Cbl_day"));
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), LongWait);  // no date, no tip
    QCOMPARE(description(Box("Cbl_day")), QString());
}

// A tip with a second line shows it below the first: one line's height more than a tip of one line.
// A two-line tip sets its lines apart by a leading: from the first line's top ink to the second's, a line and a
// quarter of a line at least, in the tip as drawn.
void WindowTest::twoLineTipsSetTheirLinesApart() {
    Open(QDate(2026, 12, 22));
    QCOMPARE(OpenTipOver(Box("Cbl_Year")), u"星期二\n冬至"_qs);
    QLabel* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) tip = qobject_cast<QLabel*>(widget);
    }
    QVERIFY(tip);
    const QImage picture = tip->grab().toImage();
    const qreal scale = picture.width() / qreal(std::max(tip->width(), 1));
    // Rows inside the tip's border that hold a pixel of another colour than the panel's.
    const int edge = int(3 * scale);
    const QRgb panel = picture.pixel(edge, edge);
    QList<int> inkRows;
    for (int y = edge; y < picture.height() - edge; ++y) {
        for (int x = edge; x < picture.width() - edge; ++x) {
            if (picture.pixel(x, y) != panel) {
                inkRows << y;
                break;
            }
        }
    }
    QVERIFY(!inkRows.isEmpty());
    // The second line begins after the widest gap between rows of ink.
    int secondTop = -1, widestGap = 0;
    for (qsizetype row = 1; row < inkRows.size(); ++row) {
        if (inkRows[row] - inkRows[row - 1] > widestGap)
            widestGap = inkRows[row] - inkRows[row - 1], secondTop = inkRows[row];
    }
    const int lineHeight = QFontMetrics(QToolTip::font()).height();
    const int pitch = int((secondTop - inkRows.front()) / scale);
    QVERIFY2(pitch >= lineHeight + lineHeight / 4 - 1,
             qPrintable(u"the second line %1 px below the first, lines %2 px high"_qs.arg(pitch).arg(lineHeight)));
}

void WindowTest::tipsShowTheirSecondLineBelowTheFirst() {
    Open(QDate(2026, 12, 22));
    const auto openTipHeight = [](QWidget* over) {
        OpenTipOver(over);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QTipLabel") && widget->isVisible()) return widget->height();
        }
        return 0;
    };
    const int oneLine = openTipHeight(Box("Combo1"));
    QCOMPARE(QToolTip::text(), u"丙午年（马年）"_qs);
    const int twoLines = openTipHeight(Box("Cbl_Year"));
    QCOMPARE(QToolTip::text(), u"星期二\n冬至"_qs);
    const int lineHeight = QFontMetrics(QToolTip::font()).height();
    QVERIFY2(
        twoLines - oneLine >= lineHeight,
        qPrintable(QStringLiteral("%1 and %2 pixels high, lines of %3").arg(oneLine).arg(twoLines).arg(lineHeight)));
}

// A real hover, the mouse resting on a box, shows the group's tip also while another window is active, as on
// Windows. 12 May 2020 has no solar term and no lunar festival.
void WindowTest::tipsShowWhileAnotherWindowIsActive() {
    Open(QDate(2020, 5, 12));
    QWidget other;
    other.resize(100, 100);
    other.move(form->geometry().right() + 20, form->y());
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other, LongWait));
    QVERIFY(!form->isActiveWindow());
    for (const auto& [name, tip] : {std::pair{"Combo3", u"庚子年（鼠年）"_qs}, std::pair{"Cbl_Year", u"星期二"_qs}}) {
        QToolTip::hideText();
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), LongWait);
        QComboBox* box = Box(name);
        QTest::mouseMove(box, QPoint(box->width() / 2, box->height() / 2));
        QTRY_VERIFY2_WITH_TIMEOUT(QToolTip::isVisible(), name, LongWait);
        QCOMPARE(QToolTip::text().section(u'\n', 0, 0), tip);
    }
    QToolTip::hideText();
}

// An open tip takes the new text when what it describes changes, or closes: Qt closes it on the wheel and clicks,
// the window follows every other change (typing, an input method's commit, a key step, a button pressed by a
// screen reader). No tip opens over a dropped list, and one that is open closes as a list drops.
void WindowTest::anOpenTipKeepsUpAndCoversNoList() {
    Open(QDate(2020, 5, 5));
    QLineEdit* yearField = Box("Cbl_Year")->lineEdit();
    SetLunar({u"2014"_qs, u"十"_qs, u"初一"_qs});
    QCOMPARE(HoverOver(yearField), u"星期二\n立夏"_qs);  // 2020-05-05
    yearField->selectAll();
    CommitAsInputMethod(yearField, u"2021"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), u"星期三\n立夏"_qs, LongWait);
    QVERIFY(QToolTip::isVisible());
    Button("Command1")->click();
    QCOMPARE(Solar(), (SolarShown{u"2014"_qs, u"11"_qs, u"22"_qs}));
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), u"星期六\n小雪"_qs, LongWait);
    QVERIFY(QToolTip::isVisible());
    Box("Cbl_day")->lineEdit()->selectAll();
    CommitAsInputMethod(Box("Cbl_day")->lineEdit(), u"x"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), LongWait);  // no date, no tip

    // Keys leave Qt's tips open: a step by key is followed too.
    Type(Box("Cbl_day"), u"22"_qs);
    QCOMPARE(HoverOver(yearField), u"星期六\n小雪"_qs);  // 2014-11-22
    QTest::keyClick(yearField, Qt::Key_Down);
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), u"星期日\n小雪"_qs, LongWait);  // 2015-11-22
    QVERIFY(QToolTip::isVisible());

    // What Qt closes a tip on: a notch of the wheel, a click.
    const std::function<void()> closers[] = {
        [&] { Step(Box("Cbl_Month"), 0); },
        [&] { QTest::mouseClick(Button("Command2"), Qt::LeftButton); },
    };
    for (const auto& close : closers) {
        QVERIFY(!HoverOver(yearField).isEmpty());
        close();
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), LongWait);
    }

    // A list dropped down, by the keyboard or otherwise, closes the tip and lets none open over it.
    for (QComboBox* box : {Box("Cbl_Month"), Box("Combo3")}) {
        QVERIFY(!HoverOver(yearField).isEmpty());
        box->showPopup();
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), LongWait);
        QCOMPARE(HoverOver(yearField), QString());
        QCOMPARE(HoverOver(form->findChild<QWidget*>(u"Frame2"_qs)), QString());
        box->hidePopup();
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), LongWait);
    }
    QVERIFY(!HoverOver(yearField).isEmpty());
}

// An open tip follows its own group only. Both groups' tips watch every box, and the one opened before still
// knows where it stood: with the solar group's tip open, a change of the solar date leaves it the solar text, and
// the same for the lunar group.
void WindowTest::anOpenTipShowsOnlyItsOwnGroupsText() {
    Open(QDate(2020, 5, 5));
    QCOMPARE(HoverOver(Box("Combo3")), u"庚子年（鼠年）"_qs);
    QLineEdit* yearField = Box("Cbl_Year")->lineEdit();
    QCOMPARE(HoverOver(yearField), u"星期二\n立夏"_qs);  // 2020-05-05
    yearField->selectAll();
    CommitAsInputMethod(yearField, u"2021"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::text() != u"星期二\n立夏"_qs, LongWait);
    QCOMPARE(QToolTip::text(), u"星期三\n立夏"_qs);  // 2021-05-05
    QVERIFY(QToolTip::isVisible());

    // And the other way round: the lunar group's tip open over the solar one's, the lunar year changed.
    QCOMPARE(HoverOver(Box("Combo3")), u"庚子年（鼠年）"_qs);
    Choose(Box("Combo1"), u"2021"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::text() != u"庚子年（鼠年）"_qs, LongWait);
    QCOMPARE(QToolTip::text(), u"辛丑年（牛年）"_qs);
    QVERIFY(QToolTip::isVisible());
}
