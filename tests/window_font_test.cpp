// The window under one Chinese face at a time, on a real display: every text whole in its control, the
// design's positions kept, the small texts drawn dark; and without any Chinese face, a window that still opens
// and a program that says why its texts are boxes. Run once per face, with FONTCONFIG_FILE hiding the others
// and LUNAR_EXPECTED_FACE naming the face left ("AR PL", "Noto", "WenQuanYi"), or "none".
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStyleOptionComboBox>
#include <QtTest>
#include <memory>

#include "converter_window.h"
#include "lunar_calendar.h"

namespace {

QString ExpectedFace() {
    return qEnvironmentVariable("LUNAR_EXPECTED_FACE");
}

bool WithoutChineseFaces() {
    return ExpectedFace() == u"none"_qs;
}

// Starts the program itself and gathers what it writes on standard error during its first `milliseconds`.
struct ProgramRun {
    QStringList ownLines;  // the lines the program writes itself, not the toolkit's
    bool stillRunning = false;
};

ProgramRun RunProgramFor(int milliseconds) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LUNAR_CONVERTER_PROGRAM), {});
    ProgramRun run;
    if (!program.waitForStarted(10000)) return run;
    QTest::qWait(milliseconds);
    run.stillRunning = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished(10000);
    for (const QString& line : QString::fromUtf8(program.readAllStandardError()).split(u'\n')) {
        if (line.startsWith(u"lunar_converter:"_qs)) run.ownLines << line;
    }
    return run;
}

}  // namespace

class WindowFontTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;

    QComboBox* Box(const char* name) const { return form->findChild<QComboBox*>(QString::fromLatin1(name)); }

    // Where a box draws its text, in the box's own coordinates: inside its line edit, less the two pixels the
    // line edit keeps on either side, or the style's text field less the pixel the label keeps from its sides.
    static QRect TextRect(const QComboBox* box) {
        if (const QLineEdit* edit = box->lineEdit()) return edit->geometry().adjusted(2, 0, -2, 0);
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        option.frame = box->hasFrame();
        return box->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
            .adjusted(1, 0, -1, 0);
    }

private slots:
    void initTestCase() {
        QVERIFY2(!ExpectedFace().isEmpty(), "LUNAR_EXPECTED_FACE names the face this run is about");
        lunar_calendar::FillCalendarTables();
        form = std::make_unique<Form1>(QDate(2026, 12, 22));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void theFaceLeftIsTheOneInUse() {
        if (WithoutChineseFaces()) {
            QVERIFY(!HasChineseFont());
            return;
        }
        QVERIFY(HasChineseFont());
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        const bool installed =
            std::any_of(chinese.begin(), chinese.end(), [](const QString& f) { return f.startsWith(ExpectedFace()); });
        if (!installed) QSKIP("this face is not installed here");
        for (const QString& family : chinese) QVERIFY2(family.startsWith(ExpectedFace()), qPrintable(family));
        for (QWidget* widget : {static_cast<QWidget*>(Box("Cbl_Year")), form->findChild<QWidget*>(u"Frame1"_qs)}) {
            const QString family = QFontInfo(widget->font()).family();
            QVERIFY2(family.startsWith(ExpectedFace()), qPrintable(family));
        }
    }

    void everyTextIsWholeInItsControl() {
        if (WithoutChineseFaces()) QSKIP("without a Chinese face the texts are boxes");
        const std::pair<const char*, QString> boxes[] = {{"Cbl_Year", u"2026"_qs}, {"Cbl_Month", u"12"_qs},
                                                         {"Cbl_day", u"31"_qs},    {"Combo1", u"2026"_qs},
                                                         {"Combo2", u"闰九"_qs},   {"Combo3", u"廿九"_qs}};
        for (const auto& [name, text] : boxes) {
            const QComboBox* box = Box(name);
            const QFontMetrics metrics(box->font());
            const QRect field = TextRect(box);
            QVERIFY2(metrics.horizontalAdvance(text) <= field.width(),
                     qPrintable(QStringLiteral("%1: \"%2\" needs %3 px, the field has %4")
                                    .arg(QLatin1String(name), text)
                                    .arg(metrics.horizontalAdvance(text))
                                    .arg(field.width())));
            QVERIFY2(metrics.ascent() + metrics.descent() <= field.height(),
                     qPrintable(QStringLiteral("%1: the face is %2 px high, the field %3")
                                    .arg(QLatin1String(name))
                                    .arg(metrics.ascent() + metrics.descent())
                                    .arg(field.height())));
        }
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            const QSize needed = QFontMetrics(label->font()).size(Qt::TextSingleLine, label->text());
            QVERIFY2(
                label->contentsRect().width() >= needed.width() && label->contentsRect().height() >= needed.height(),
                qPrintable(QStringLiteral("%1 needs %2x%3, has %4x%5")
                               .arg(label->objectName())
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(label->contentsRect().width())
                               .arg(label->contentsRect().height())));
        }
    }

    // The controls start where the design puts them; a box may have grown by a pixel or two to the right.
    void designPositionsStay() {
        struct Place {
            const char* name;
            QPoint topLeft;
            int width;
        };
        const Place places[] = {{"Cbl_Year", {12, 22}, 50},  {"Label3", {65, 27}, 21},   {"Cbl_Month", {83, 22}, 43},
                                {"Label4", {126, 27}, 15},   {"Cbl_day", {140, 22}, 49}, {"Label7", {192, 27}, 12},
                                {"Combo1", {8, 22}, 50},     {"Label2_0", {61, 26}, 12}, {"Combo2", {75, 22}, 46},
                                {"Label2_1", {122, 26}, 15}, {"Combo3", {136, 23}, 55}};
        for (const Place& place : places) {
            const QWidget* control = form->findChild<QWidget*>(QString::fromLatin1(place.name));
            QVERIFY2(control, place.name);
            QCOMPARE(control->pos(), place.topLeft);
            // Without a Chinese face the texts are boxes in some Latin face, which the design never sized for.
            if (qobject_cast<const QComboBox*>(control) && !WithoutChineseFaces()) {
                QVERIFY2(control->width() - place.width <= 2, place.name);
                QVERIFY2(control->height() - 20 <= 2, place.name);
            }
        }
    }

    // Windows draws the 9-point Song face black from its bitmap strikes; here too the digits reach near-black.
    void smallTextsAreDrawnDark() {
        if (QGuiApplication::platformName() == u"offscreen"_qs) QSKIP("the offscreen platform never smooths text");
        for (const char* name : {"Cbl_Year", "Combo1"}) {
            QComboBox* box = Box(name);
            const QImage image = box->grab().toImage();
            const QRect field = TextRect(box);
            int darkest = 255;
            for (int y = field.top(); y <= field.bottom(); ++y) {
                for (int x = field.left(); x <= field.right(); ++x)
                    darkest = std::min(darkest, qGray(image.pixel(x, y)));
            }
            QVERIFY2(darkest <= 40,
                     qPrintable(QStringLiteral("%1: darkest grey %2").arg(QLatin1String(name)).arg(darkest)));
        }
    }

    // The focused button shows its focus by its border; the style's own focus frame would tint the pink.
    void focusedButtonStaysPink() {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto* first = form->findChild<QWidget*>(u"Command1"_qs);
        auto* second = form->findChild<QWidget*>(u"Command2"_qs);
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Tab);  // the style marks focus only once the keyboard has moved it
        QTRY_VERIFY(second->hasFocus());
        const QImage image = second->grab().toImage();
        QCOMPARE(QColor(image.pixel(8, 4)), QColor(255, 192, 192));
    }

    void programSaysWhenNoChineseFontIsFound() {
        const ProgramRun run = RunProgramFor(WithoutChineseFaces() ? 3000 : 1500);
        QVERIFY(run.stillRunning);  // the window is open
        if (!WithoutChineseFaces()) {
            QCOMPARE(run.ownLines, QStringList());
            return;
        }
        QCOMPARE(run.ownLines.size(), 1);
        QVERIFY2(run.ownLines[0].contains(u"no Chinese font"_qs), qPrintable(run.ownLines[0]));
        QVERIFY2(run.ownLines[0].contains(u"fonts-arphic-uming"_qs), qPrintable(run.ownLines[0]));
    }
};

QTEST_MAIN(WindowFontTest)
#include "window_font_test.moc"
