// The Qt window's message box: its language and face, its caption and text, and its button without an icon.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QProxyStyle>
#include <QStyle>
#include <QtTest>

#include "window_harness.h"

void WindowTest::messageBoxSpeaksChineseInTheSongFace() {
    Open(QDate(2020, 5, 5));
    MessageBoxWatcher messages;
    SetLunar({u"2014"_qs, u"正"_qs, u"三十"_qs});
    Click("Command1");
    QCOMPARE(messages.texts(), QStringList{u"输入的农历日期不正确"_qs});
    QCOMPARE(messages.seen().front().buttons, QStringList{u"确定"_qs});
    QCOMPARE(messages.seen().front().textFamily, QFontInfo(Box("Cbl_Year")->font()).family());
}

// Under a window manager the box's title bar holds its caption, bold in the title face, beside an icon and three
// buttons as wide as the bar is high; the text stands in the middle of the box, and the button bears no icon.
void WindowTest::messageBoxFitsItsCaptionAndCentresItsText() {
    Open(QDate(2020, 5, 5));
    MessageBoxWatcher messages;
    SetLunar({u"2014"_qs, u"正"_qs, u"三十"_qs});
    Click("Command1");
    QCOMPARE(messages.seen().size(), 1);
    const auto& seen = messages.seen().front();
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int captionNeeds = QFontMetrics(titleFont).horizontalAdvance(seen.title) + 4 * titleBar;
    QVERIFY2(seen.width >= captionNeeds, qPrintable(u"%1 px wide for %2"_qs.arg(seen.width).arg(captionNeeds)));
    QVERIFY(seen.textLeftMargin >= 0);
    QVERIFY2(std::abs(seen.textLeftMargin - seen.textRightMargin) <= 2,
             qPrintable(u"%1 px left, %2 px right"_qs.arg(seen.textLeftMargin).arg(seen.textRightMargin)));
    QVERIFY(!seen.buttonIcon);
}

// Under a style that gives dialogs' buttons icons (as desktop themes do), the box's 确定 still bears its word
// alone, as the design has it.
void WindowTest::messageBoxButtonBearsNoIconUnderAnIconStyle() {
    class IconButtons : public QProxyStyle {
    public:
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* returned) const override {
            if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
            return QProxyStyle::styleHint(hint, option, widget, returned);
        }
    };
    const QString usual = QApplication::style()->name();
    QApplication::setStyle(new IconButtons);
    const auto restore = qScopeGuard([&] { QApplication::setStyle(usual); });
    Open(QDate(2020, 5, 5));
    MessageBoxWatcher messages;
    SetLunar({u"2014"_qs, u"正"_qs, u"三十"_qs});
    Click("Command1");
    QCOMPARE(messages.seen().size(), 1);
    QVERIFY(!messages.seen().front().buttonIcon);
}
