// The Qt window's tests (window_tests): the converter window driven as a user drives it, choices in the lists,
// typing, the two buttons. One Qt Test class, WindowTest, with what its tests drive the window with; its test
// functions are written by topic in the files named beside them below.
#pragma once

#include <QAccessible>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <memory>

#include "converter_window.h"
#include "lunar_calendar.h"
#include "window_test_support.h"

struct SolarShown {
    QString year, month, day;
    bool operator==(const SolarShown&) const = default;
};

struct LunarShown {
    QString year, month, day;
    bool operator==(const LunarShown&) const = default;
};

// Closes every message box that opens while it lives, and remembers what each showed.
class MessageBoxWatcher {
public:
    struct Seen {
        QString text, title, textFamily;
        QStringList buttons;
        bool icon = false;
        bool buttonIcon = false;
        int width = 0;
        int textLeftMargin = -1, textRightMargin = -1;  // from the box's edges to the text's drawn pixels
    };

    MessageBoxWatcher();
    const QList<Seen>& seen() const { return seen_; }
    QStringList texts() const {
        QStringList texts;
        for (const Seen& box : seen_) texts << box.text;
        return texts;
    }

private:
    // The box as drawn, across the rows of its text: the outermost pixels of another colour than the one most of
    // those rows show.
    static void MeasureTextMargins(QMessageBox& box, const QLabel& label, Seen& seen);

    QTimer timer_;
    QList<Seen> seen_;
};

class WindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;

    QComboBox* Box(const char* name) const { return form->findChild<QComboBox*>(QString::fromLatin1(name)); }
    QPushButton* Button(const char* name) const { return form->findChild<QPushButton*>(QString::fromLatin1(name)); }

    void Open(QDate today) {
        form = std::make_unique<Form1>(today);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), LongWait));
    }

    SolarShown Solar() const {
        return {Box("Cbl_Year")->currentText(), Box("Cbl_Month")->currentText(), Box("Cbl_day")->currentText()};
    }
    LunarShown Lunar() const {
        return {ShownYear(Box("Combo1")), Box("Combo2")->currentText(), Box("Combo3")->currentText()};
    }

    // An item of the list is chosen; any other text is typed.
    static void ChooseOrType(QComboBox* box, const QString& text) {
        if (box->findText(text) >= 0) {
            Choose(box, text);
        } else {
            Type(box, text);
        }
    }

    void SetSolar(const SolarShown& date) {
        Type(Box("Cbl_Year"), date.year);
        ChooseOrType(Box("Cbl_Month"), date.month);
        Type(Box("Cbl_day"), date.day);
    }

    void SetLunar(const LunarShown& date) {
        Choose(Box("Combo1"), date.year);
        ChooseOrType(Box("Combo2"), date.month);
        Choose(Box("Combo3"), date.day);
    }

    void Click(const char* button) { QTest::mouseClick(Button(button), Qt::LeftButton); }

    // One key on the box (on its text field where it has one), or with key 0 one notch of the wheel towards the
    // user, which moves a list down.
    static void Step(QComboBox* box, int key) {
        if (key != 0) {
            QTest::keyClick(box->lineEdit() ? static_cast<QWidget*>(box->lineEdit()) : box, Qt::Key(key));
            return;
        }
        Wheel(box, -120);
    }
    // A turn of the wheel over the box: 120 is a notch away from the user, which moves a list up.
    static void Wheel(QComboBox* box, int delta) {
        const QPointF centre(box->width() / 2.0, box->height() / 2.0);
        QWheelEvent wheel(centre, box->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
    }

    // The Qt window as the shared cases drive it (shared_cases_test.cpp).
    struct QtWindow;

    // The tip that opens over a widget, or nothing: a tip still open from before is let go first, so that what
    // shows is this one.
    static QString OpenTipOver(QWidget* widget) {
        QToolTip::hideText();
        (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, LongWait);  // gone at once, or 300 ms on
        return HoverOver(widget);
    }
    // The pointer rests over a widget: the tip that shows then, which may be one that stayed open, or nothing.
    static QString HoverOver(QWidget* widget) {
        const QPoint middle(widget->width() / 2, widget->height() / 2);
        QHelpEvent hover(QEvent::ToolTip, middle, widget->mapToGlobal(middle));
        QApplication::sendEvent(widget, &hover);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    static QString DescriptionOf(QWidget* box) {
        return QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description);
    }

private slots:
    void initTestCase() { lunar_calendar::FillCalendarTables(); }  // as the program does before it opens the window
    void cleanup() { form.reset(); }

    // The window as it opens: its design, fonts, colours and icon (layout_test.cpp).
    void opensWithTheDesignedWindow();
    void fontsAreTheSongAndKaiFaces();
    void yearOutsideTheListIsDrawnLikeAChosenYear();
    void bothButtonsArePink();
    void windowHasAFixedSizeAndItsOwnIcon();

    // The focus, Tab, the arrow keys, the wheel and Enter (keys_and_wheel_test.cpp).
    void focusStartsOnLunarToSolarAndTabFollowsTheDesign();
    void keysAndWheelStepFromTheShownItem_data();
    void keysAndWheelStepFromTheShownItem();
    void steppingTheSolarMonthRebuildsTheDayList();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void heldEnterPressesTheButtonOnce();

    // The lists, typing and conversions (lists_and_typing_test.cpp).
    void dayListKeepsTheShownDay();
    void choosingTheSameMonthAgainRebuildsTheDayList();
    void lunarChoicesKeepTheOtherBoxes();
    void typingNeverAddsOrCompletesItems();
    void monthTextWithoutAMonthNameKeepsTheSelectedMonth();
    void convertsThereAndBack();
    void listsFollowAConversion();
    void textThatIsNoItemLeavesTheListWhereItWas();
    void everyListOpensUnderItsBoxOnTheShownItem_data();
    void everyListOpensUnderItsBoxOnTheShownItem();
    void listsThatScrollHaveAScrollBar();
    void aListOpensOnNoItemForATextItLacks_data();
    void aListOpensOnNoItemForATextItLacks();
    void typingKeepsTheCaretAtTheEnd_data();
    void typingKeepsTheCaretAtTheEnd();
    void aSelectedItemShowsItsOwnText();

    // The message box (message_box_test.cpp).
    void messageBoxSpeaksChineseInTheSongFace();
    void messageBoxFitsItsCaptionAndCentresItsText();
    void messageBoxButtonBearsNoIconUnderAnIconStyle();

    // What screen readers hear, and the tips (tips_and_screen_readers_test.cpp).
    void screenReadersHearWhatEachBoxHolds();
    void tipsShowTheLunarYearAndTheWeekday();
    void twoLineTipsSetTheirLinesApart();
    void tipsShowTheirSecondLineBelowTheFirst();
    void tipsShowWhileAnotherWindowIsActive();
    void anOpenTipKeepsUpAndCoversNoList();
    void anOpenTipShowsOnlyItsOwnGroupsText();

    // The cases every face of the window runs (shared_cases_test.cpp).
    void sharedWindowCases_data();
    void sharedWindowCases();
};
