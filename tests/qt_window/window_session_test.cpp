// A long random session in the window: choices, typing of any kind, both buttons, message boxes closed.
// After every action the lists hold exactly their items, and each conversion either leaves the other group
// as it was or shows the date the reference list gives. Set LUNAR_SESSION_SEED to repeat another session.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <random>

#include "converter_window.h"
#include "lunar_calendar.h"
#include "reference_months.h"
#include "window_test_support.h"

namespace {

using std::chrono::sys_days;

struct Group {
    QString year, month, day;
    bool operator==(const Group&) const = default;
};

// A typed number as the engine reads it: ASCII digits only; larger than any date field counts as too large.
std::optional<int> Digits(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    long long value = 0;
    for (const QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9') return std::nullopt;
        value = std::min(value * 10 + (c.unicode() - u'0'), 1000000LL);
    }
    return static_cast<int>(value);
}

}  // namespace

class WindowSessionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;
    QComboBox *solarYear = nullptr, *solarMonth = nullptr, *solarDay = nullptr;
    QComboBox *lunarYear = nullptr, *lunarMonth = nullptr, *lunarDay = nullptr;
    QPushButton *toSolar = nullptr, *toLunar = nullptr;
    std::mt19937 random;
    int messageBoxes = 0;
    int lunarConversions = 0, solarConversions = 0;  // those that changed the other group

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    Group Solar() const { return {solarYear->currentText(), solarMonth->currentText(), solarDay->currentText()}; }
    Group Lunar() const { return {ShownYear(lunarYear), lunarMonth->currentText(), lunarDay->currentText()}; }

    // The lunar group the reference gives for a solar group, or nothing where it names no convertible date.
    std::optional<Group> LunarOf(const Group& solar) const {
        const auto y = Digits(solar.year), m = Digits(solar.month), d = Digits(solar.day);
        if (!y || !m || !d || *y < 1900 || *y > 2100 || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
        const std::chrono::year_month_day date{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)},
                                               std::chrono::day{static_cast<unsigned>(*d)}};
        if (!date.ok()) return std::nullopt;
        const auto* month = reference::Reference().Holding(sys_days{date});
        if (!month) return std::nullopt;
        const int day = (sys_days{date} - month->firstDay).count() + 1;
        return Group{QString::number(month->year),
                     (month->leap ? u"闰"_qs : QString()) + Names(reference::MonthNames)[month->month - 1],
                     Names(reference::DayNames)[day - 1]};
    }

    // The solar group shows year, month and a two-digit day of a date within the lunar group's month: the
    // month named by the last character of the month box, or the selected one where that names none.
    bool SolarMatchesLunar(const Group& solar, const Group& lunar, int selectedMonth) const {
        const auto y = Digits(solar.year), m = Digits(solar.month), d = Digits(solar.day);
        if (!y || !m || !d || solar.day.size() != 2 || solar.year.size() != 4) return false;
        const std::chrono::year_month_day date{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)},
                                               std::chrono::day{static_cast<unsigned>(*d)}};
        if (!date.ok()) return false;
        const int year = lunar.year.toInt();
        const bool leapShown = lunar.month.startsWith(u"闰"_qs);
        int month = static_cast<int>(Names(reference::MonthNames).indexOf(lunar.month.right(1))) + 1;
        if (month == 0) month = selectedMonth;
        const int day = static_cast<int>(Names(reference::DayNames).indexOf(lunar.day)) + 1;
        // A leap marker counts only where the year has that leap month.
        const auto* converted = reference::Reference().Converted(year, month, leapShown);
        if (!converted || day < 1) return false;
        return sys_days{date} == converted->firstDay + std::chrono::days{day - 1};
    }

    QString RandomText() {
        static const QStringList pieces = {u"0"_qs,
                                           u"1"_qs,
                                           u"2"_qs,
                                           u"5"_qs,
                                           u"9"_qs,
                                           u"12"_qs,
                                           u"29"_qs,
                                           u"30"_qs,
                                           u"31"_qs,
                                           u"05"_qs,
                                           u"1899"_qs,
                                           u"1900"_qs,
                                           u"2014"_qs,
                                           u"2100"_qs,
                                           u"2101"_qs,
                                           u"-"_qs,
                                           u"+"_qs,
                                           u" "_qs,
                                           u"a"_qs,
                                           u"x"_qs,
                                           u"闰"_qs,
                                           u"九"_qs,
                                           u"十二"_qs,
                                           u"冬"_qs,
                                           u"腊"_qs,
                                           u"初一"_qs,
                                           u"三十"_qs,
                                           u"２０"_qs,
                                           u"\U0001F600"_qs,
                                           u"\U00020000"_qs,
                                           u"99999999999999999999999999"_qs,
                                           u"32768"_qs,
                                           u"65537"_qs,
                                           u"\t"_qs};
        QString text;
        const int count = Uniform(0, 3);
        for (int i = 0; i < count; ++i) text += pieces[Uniform(0, static_cast<int>(pieces.size()) - 1)];
        return text;
    }

    // Typed with keys or committed as an input method, half and half where keys can type the text.
    void Type(QComboBox* box, const QString& text) { ::Type(box, text, KeysCanType(text) && Uniform(0, 1) == 0); }

    void Choose(QComboBox* box) { ChooseIndex(box, Uniform(0, box->count() - 1)); }

    QString Describe(int step, const char* action) const {
        return QStringLiteral("seed %1, action %2 (%3)").arg(seed).arg(step).arg(QLatin1String(action));
    }

    unsigned seed = 20260101;

private slots:
    void initTestCase() {
        lunar_calendar::FillCalendarTables();  // as the program does before it opens the window
        reference::Reference();
        if (qEnvironmentVariableIsSet("LUNAR_SESSION_SEED")) seed = qEnvironmentVariableIntValue("LUNAR_SESSION_SEED");
        random.seed(seed);
        form = std::make_unique<Form1>(QDate(2014, 10, 24));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), LongWait));
        solarYear = form->findChild<QComboBox*>(u"Cbl_Year"_qs);
        solarMonth = form->findChild<QComboBox*>(u"Cbl_Month"_qs);
        solarDay = form->findChild<QComboBox*>(u"Cbl_day"_qs);
        lunarYear = form->findChild<QComboBox*>(u"Combo1"_qs);
        lunarMonth = form->findChild<QComboBox*>(u"Combo2"_qs);
        lunarDay = form->findChild<QComboBox*>(u"Combo3"_qs);
        toSolar = form->findChild<QPushButton*>(u"Command1"_qs);
        toLunar = form->findChild<QPushButton*>(u"Command2"_qs);
    }

    void twentyThousandRandomActions() {
        const QStringList years = Numbers(1900, 2100), solarMonths = Numbers(1, 12);
        const QStringList lunarMonths = Names(reference::MonthNames), dayNames = Names(reference::DayNames);
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++messageBoxes;
                box->accept();
            }
        });
        closer.start(0);

        for (int step = 0; step < 20000; ++step) {
            const Group solarBefore = Solar(), lunarBefore = Lunar();
            const char* action = "";
            switch (Uniform(0, 11)) {
                case 0:
                    action = "choose solar year";
                    Choose(solarYear);
                    break;
                case 1:
                    action = "choose solar month";
                    Choose(solarMonth);
                    break;
                case 2:
                    action = "choose solar day";
                    if (solarDay->count() > 0) Choose(solarDay);
                    break;
                case 3:
                    action = "choose lunar year";
                    Choose(lunarYear);
                    break;
                case 4:
                    action = "choose lunar month";
                    Choose(lunarMonth);
                    break;
                case 5:
                    action = "choose lunar day";
                    Choose(lunarDay);
                    break;
                case 6: {
                    action = "type into a solar box";
                    QComboBox* boxes[] = {solarYear, solarMonth, solarDay};
                    Type(boxes[Uniform(0, 2)], RandomText());
                    break;
                }
                case 7:
                    action = "type into the lunar month";
                    Type(lunarMonth, RandomText());
                    break;
                case 8:
                case 9: {
                    action = "solar to lunar";
                    QTest::mouseClick(toLunar, Qt::LeftButton);
                    const auto expected = LunarOf(solarBefore);
                    const Group lunarAfter = Lunar();
                    QVERIFY2(lunarAfter == lunarBefore || (expected && lunarAfter == *expected),
                             qPrintable(Describe(step, action) + u" solar "_qs + solarBefore.year + u'|' +
                                        solarBefore.month + u'|' + solarBefore.day + u" lunar "_qs + lunarAfter.year +
                                        u'|' + lunarAfter.month + u'|' + lunarAfter.day));
                    if (expected) QCOMPARE(lunarAfter, *expected);
                    if (lunarAfter != lunarBefore) ++lunarConversions;
                    QCOMPARE(Solar(), solarBefore);
                    break;
                }
                default: {
                    action = "lunar to solar";
                    const int boxesBefore = messageBoxes;
                    QTest::mouseClick(toSolar, Qt::LeftButton);
                    const Group solarAfter = Solar(), lunarAfter = Lunar();
                    QVERIFY2(solarAfter == solarBefore ||
                                 SolarMatchesLunar(solarAfter, lunarAfter, lunarMonth->currentIndex() + 1) ||
                                 solarAfter.year == u"2101"_qs,
                             qPrintable(Describe(step, action) + u" lunar "_qs + lunarAfter.year + u'|' +
                                        lunarAfter.month + u'|' + lunarAfter.day + u" solar "_qs + solarAfter.year +
                                        u'|' + solarAfter.month + u'|' + solarAfter.day));
                    if (solarAfter.year == u"2101"_qs && solarAfter != solarBefore) {
                        QVERIFY2(solarMonth->currentText() == u"1"_qs && solarAfter.day.size() == 2,
                                 qPrintable(Describe(step, action)));
                    }
                    if (messageBoxes != boxesBefore) QCOMPARE(solarAfter, solarBefore);
                    if (solarAfter != solarBefore) ++solarConversions;
                    QCOMPARE(lunarAfter.year, lunarBefore.year);
                    QCOMPARE(lunarAfter.day, lunarBefore.day);
                    break;
                }
            }
            QVERIFY2(form->isVisible(), qPrintable(Describe(step, action)));
            QVERIFY2(!QApplication::activeModalWidget(), qPrintable(Describe(step, action)));
            QVERIFY2(Items(solarYear) == years && Items(lunarYear) == years, qPrintable(Describe(step, action)));
            QVERIFY2(Items(solarMonth) == solarMonths && Items(lunarMonth) == lunarMonths,
                     qPrintable(Describe(step, action)));
            QVERIFY2(Items(lunarDay) == dayNames, qPrintable(Describe(step, action)));
        }
        qInfo("seed %u: %d conversions to lunar and %d to solar changed the other group; %d message boxes closed", seed,
              lunarConversions, solarConversions, messageBoxes);
        // A session whose conversions all fail would check nothing.
        QVERIFY(messageBoxes > 0 && lunarConversions > 100 && solarConversions > 100);
    }

    void cleanupTestCase() { form.reset(); }
};

QTEST_MAIN(WindowSessionTest)
#include "window_session_test.moc"
