// The converter window driven as a user drives it: choices in the lists, typing, the two buttons.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "converter_window.h"
#include "lunar_calendar.h"
#include "qt/qt_form_box.h"
#include "reference_months.h"
#include "window_cases.h"
#include "window_design.h"
#include "window_test_support.h"

namespace {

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

    MessageBoxWatcher() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            Seen seen;
            seen.text = box->text();
            seen.title = box->windowTitle();
            seen.icon = box->icon() != QMessageBox::NoIcon;
            for (QAbstractButton* button : box->buttons()) {
                seen.buttons << button->text();
                seen.buttonIcon = seen.buttonIcon || !button->icon().isNull();
            }
            seen.width = box->width();
            for (const QLabel* label : box->findChildren<QLabel*>()) {
                if (label->text() != box->text()) continue;
                seen.textFamily = QFontInfo(label->font()).family();
                MeasureTextMargins(*box, *label, seen);
            }
            seen_.push_back(seen);
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
        });
        timer_.start(5);
    }
    const QList<Seen>& seen() const { return seen_; }
    QStringList texts() const {
        QStringList texts;
        for (const Seen& box : seen_) texts << box.text;
        return texts;
    }

private:
    // The box as drawn, across the rows of its text: the outermost pixels of another colour than the one most of
    // those rows show.
    static void MeasureTextMargins(QMessageBox& box, const QLabel& label, Seen& seen) {
        const QImage picture = box.grab().toImage();
        const qreal scale = picture.width() / qreal(std::max(box.width(), 1));
        const QRect rows = QRect(label.mapTo(&box, QPoint(0, 0)), label.size());
        QHash<QRgb, int> counts;
        const auto pixel = [&](int x, int y) { return picture.pixel(x, y); };
        const int top = std::clamp(int(rows.top() * scale), 0, picture.height() - 1);
        const int bottom = std::clamp(int(rows.bottom() * scale), 0, picture.height() - 1);
        for (int y = top; y <= bottom; ++y) {
            for (int x = 0; x < picture.width(); ++x) ++counts[pixel(x, y)];
        }
        QRgb background = 0;
        int most = 0;
        for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
            if (count.value() > most) most = count.value(), background = count.key();
        }
        int first = picture.width(), last = -1;
        for (int y = top; y <= bottom; ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (pixel(x, y) != background) first = std::min(first, x), last = std::max(last, x);
            }
        }
        if (last < 0) return;
        seen.textLeftMargin = int(first / scale);
        seen.textRightMargin = int((picture.width() - 1 - last) / scale);
    }

    QTimer timer_;
    QList<Seen> seen_;
};

}  // namespace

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

    // The Qt window as the shared cases drive it.
    struct QtWindow {
        WindowTest* test;
        std::unique_ptr<MessageBoxWatcher> messages{};

        void Open(std::chrono::year_month_day today) {
            test->Open(QDate(static_cast<int>(today.year()), static_cast<int>(static_cast<unsigned>(today.month())),
                             static_cast<int>(static_cast<unsigned>(today.day()))));
            messages = std::make_unique<MessageBoxWatcher>();
        }
        void FillSolar(const window_cases::Group& g) { test->SetSolar({Q(g.year), Q(g.month), Q(g.day)}); }
        void FillLunar(const window_cases::Group& g) { test->SetLunar({Q(g.year), Q(g.month), Q(g.day)}); }
        void ChooseSolarMonth(const std::u16string& month) { Choose(test->Box("Cbl_Month"), Q(month)); }
        void PressSolarToLunar() { test->Click("Command2"); }
        void PressLunarToSolar() { test->Click("Command1"); }
        window_cases::Group Solar() const {
            const SolarShown shown = test->Solar();
            return {U(shown.year), U(shown.month), U(shown.day)};
        }
        window_cases::Group Lunar() const {
            const LunarShown shown = test->Lunar();
            return {U(shown.year), U(shown.month), U(shown.day)};
        }
        // The boxes in the order of window_cases::Box.
        QComboBox* BoxOf(window_cases::Box box) const {
            static constexpr std::array<const char*, 6> names{"Cbl_Year", "Cbl_Month", "Cbl_day",
                                                              "Combo1",   "Combo2",    "Combo3"};
            return test->Box(names.at(static_cast<std::size_t>(box)));
        }
        std::vector<std::u16string> Items(window_cases::Box box) const {
            std::vector<std::u16string> items;
            for (const QString& item : ::Items(BoxOf(box))) items.push_back(U(item));
            return items;
        }
        void StepBox(window_cases::Box box, window_cases::Step step) {
            using window_cases::Step;
            QComboBox* combo = BoxOf(box);
            combo->setFocus();
            if (step == Step::KeyUp || step == Step::KeyDown) {
                WindowTest::Step(combo, step == Step::KeyUp ? Qt::Key_Up : Qt::Key_Down);
            } else {
                Wheel(combo, step == Step::WheelUp ? 120 : -120);
            }
        }
        // The item current in the box's list as it opens, or the empty text for none; the list closes again.
        std::u16string ListOpensOn(window_cases::Box box) const {
            QComboBox* combo = BoxOf(box);
            combo->showPopup();
            QWidget* popup = combo->view()->window();
            if (!QTest::qWaitFor([popup] { return popup->isVisible(); }, LongWait)) return u"(no list)";
            const int row = combo->view()->currentIndex().row();
            combo->hidePopup();
            (void)QTest::qWaitFor([popup] { return !popup->isVisible(); }, LongWait);
            return row < 0 ? std::u16string() : U(combo->itemText(row));
        }
        std::vector<std::u16string> Messages() const {
            std::vector<std::u16string> texts;
            for (const auto& seen : messages->seen()) texts.push_back(U(seen.text));
            return texts;
        }
        std::vector<window_cases::ShownMessageBox> MessageBoxes() const {
            std::vector<window_cases::ShownMessageBox> boxes;
            for (const auto& seen : messages->seen()) {
                window_cases::ShownMessageBox& box = boxes.emplace_back();
                box.title = U(seen.title);
                for (const QString& button : seen.buttons) box.buttons.push_back(U(button));
                box.icon = seen.icon;
            }
            return boxes;
        }
        std::u16string SolarTip() const { return U(OpenTipOver(test->Box("Cbl_Month"))); }
        std::u16string LunarTip() const { return U(OpenTipOver(test->Box("Combo3"))); }
        std::u16string SolarDescription() const { return U(DescriptionOf(test->Box("Cbl_Year"))); }
        std::u16string LunarDescription() const { return U(DescriptionOf(test->Box("Combo2"))); }
    };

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

    void opensWithTheDesignedWindow() {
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

    void fontsAreTheSongAndKaiFaces() {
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

    void focusStartsOnLunarToSolarAndTabFollowsTheDesign() {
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

    void dayListKeepsTheShownDay() {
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

    void choosingTheSameMonthAgainRebuildsTheDayList() {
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

    void lunarChoicesKeepTheOtherBoxes() {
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

    void typingNeverAddsOrCompletesItems() {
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

    void monthTextWithoutAMonthNameKeepsTheSelectedMonth() {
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

    void convertsThereAndBack() {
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

    // A step by key or wheel goes on from the item the box shows, however that text got there.
    void keysAndWheelStepFromTheShownItem_data() {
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
    void keysAndWheelStepFromTheShownItem() {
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
    void steppingTheSolarMonthRebuildsTheDayList() {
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

    // Conversions write texts into the other group; the lists follow them too.
    void listsFollowAConversion() {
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

    void textThatIsNoItemLeavesTheListWhereItWas() {
        Open(QDate(2026, 12, 22));
        Type(Box("Cbl_day"), u"x"_qs);
        QCOMPARE(Box("Cbl_day")->currentIndex(), 21);
        Type(Box("Combo2"), u"十二月"_qs);  // its last character names no month
        QCOMPARE(Box("Combo2")->currentIndex(), 10);
        Type(Box("Cbl_Year"), u"1899"_qs);
        QCOMPARE(Box("Cbl_Year")->currentIndex(), 126);
    }

    void everyListOpensUnderItsBoxOnTheShownItem_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        for (const char* name : {"Cbl_Year", "Cbl_Month", "Cbl_day", "Combo1", "Combo2", "Combo3"}) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString();
        }
        QTest::newRow("day with a zero") << u"Cbl_day"_qs << u"05"_qs;
        QTest::newRow("leap month") << u"Combo2"_qs << u"闰九"_qs;
    }
    void everyListOpensUnderItsBoxOnTheShownItem() {
        QFETCH(QString, box);
        QFETCH(QString, shown);
        Open(QDate(2026, 12, 22));
        QComboBox* combo = Box(qPrintable(box));
        if (!shown.isEmpty()) Type(combo, shown);
        const QString expectedItem = shown == u"05"_qs     ? u"5"_qs
                                     : shown == u"闰九"_qs ? u"九"_qs
                                                           : combo->currentText();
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

    // Typing a text that stands for an item ("05" for "5") moves the list, not the caret: it stays at the end, and
    // the next key lands there.
    void typingKeepsTheCaretAtTheEnd_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("nextKey");
        QTest::newRow("day with a zero") << u"Cbl_day"_qs << u"05"_qs << u"7"_qs;
        QTest::newRow("month with a zero") << u"Cbl_Month"_qs << u"07"_qs << u"1"_qs;
        QTest::newRow("month with zeros") << u"Cbl_Month"_qs << u"003"_qs << u"x"_qs;
        QTest::newRow("year with a zero") << u"Cbl_Year"_qs << u"02014"_qs << u"5"_qs;
        QTest::newRow("leap month") << u"Combo2"_qs << u"闰九"_qs << u"x"_qs;
    }
    void typingKeepsTheCaretAtTheEnd() {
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

    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void enterPressesTheFocusedButton() {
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
    void heldEnterPressesTheButtonOnce() {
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

    void messageBoxSpeaksChineseInTheSongFace() {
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
    void messageBoxFitsItsCaptionAndCentresItsText() {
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
    void messageBoxButtonBearsNoIconUnderAnIconStyle() {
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

    void screenReadersHearWhatEachBoxHolds() {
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

    // A lunar year outside the list is drawn as dark as one of the list.
    void yearOutsideTheListIsDrawnLikeAChosenYear() {
        Open(QDate(1900, 1, 15));  // lunar 1899
        QCOMPARE(ShownYear(Box("Combo1")), u"1899"_qs);
        const int outsideTheList = DarkestGrey(Box("Combo1")->grab().toImage());
        Choose(Box("Combo1"), u"2014"_qs);
        const int chosen = DarkestGrey(Box("Combo1")->grab().toImage());
        QVERIFY2(qAbs(outsideTheList - chosen) <= 10,
                 qPrintable(QStringLiteral("%1 against %2").arg(outsideTheList).arg(chosen)));
    }

    void bothButtonsArePink() {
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

    void windowHasAFixedSizeAndItsOwnIcon() {
        Open(QDate(2014, 10, 24));
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!form->windowIcon().isNull());
        QVERIFY(!form->windowIcon().pixmap(32, 32).isNull());
        SetUpApplication();
        QCOMPARE(QGuiApplication::desktopFileName(), u"lunar-converter"_qs);
    }

    // Hovering shows the lunar year's stem, branch and animal and the solar date's weekday, for what the boxes show
    // when the tip opens; screen readers get the same text as the boxes' description.
    void tipsShowTheLunarYearAndTheWeekday() {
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
    void twoLineTipsSetTheirLinesApart() {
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

    void tipsShowTheirSecondLineBelowTheFirst() {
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
        QVERIFY2(twoLines - oneLine >= lineHeight,
                 qPrintable(
                     QStringLiteral("%1 and %2 pixels high, lines of %3").arg(oneLine).arg(twoLines).arg(lineHeight)));
    }

    // A real hover, the mouse resting on a box, shows the group's tip also while another window is active, as on
    // Windows. 12 May 2020 has no solar term and no lunar festival.
    void tipsShowWhileAnotherWindowIsActive() {
        Open(QDate(2020, 5, 12));
        QWidget other;
        other.resize(100, 100);
        other.move(form->geometry().right() + 20, form->y());
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other, LongWait));
        QVERIFY(!form->isActiveWindow());
        for (const auto& [name, tip] :
             {std::pair{"Combo3", u"庚子年（鼠年）"_qs}, std::pair{"Cbl_Year", u"星期二"_qs}}) {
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
    void anOpenTipKeepsUpAndCoversNoList() {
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
    void anOpenTipShowsOnlyItsOwnGroupsText() {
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

    // A box the form writes an item into shows the item's text, also where it already stood on that item with
    // another text: typed "010" on the month 10, "闰九" on the lunar month 九.
    void aSelectedItemShowsItsOwnText() {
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

    // The cases every face of the window runs, here against the Qt window.
    void sharedWindowCases_data() {
        QTest::addColumn<int>("index");
        const auto& cases = window_cases::Cases();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            QTest::newRow(std::string(cases[i].name).c_str()) << static_cast<int>(i);
        }
    }
    void sharedWindowCases() {
        QFETCH(int, index);
        QtWindow window{this};
        const std::string differences =
            window_cases::Check(window, window_cases::Cases()[static_cast<std::size_t>(index)]);
        QVERIFY2(differences.empty(), differences.c_str());
    }
};

QTEST_MAIN(WindowTest)
#include "window_tests.moc"
