// The window under one Chinese face at a time, on a real display: every text whole in its control, the
// design's positions kept, the small texts drawn dark; and without any Chinese face, a window that still opens
// and a program that says why its texts are boxes. Run once per face, with FONTCONFIG_FILE hiding the others
// and LUNAR_EXPECTED_FACE naming the face left ("AR PL", "Noto", "WenQuanYi"), or "none". A run for a face this
// machine does not have proves nothing: it tells CTest that it skipped (LUNAR_SKIP_RETURN_CODE).
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "converter_window.h"
#include "lunar_calendar.h"
#include "window_test_support.h"

namespace {

QString ExpectedFace() {
    return qEnvironmentVariable("LUNAR_EXPECTED_FACE");
}

bool WithoutChineseFaces() {
    return ExpectedFace() == u"none"_qs;
}

// Whether a Chinese face of the expected one's family is installed and not hidden.
bool ExpectedFaceInstalled() {
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    return std::any_of(chinese.begin(), chinese.end(), [](const QString& f) { return f.startsWith(ExpectedFace()); });
}

// Starts the program itself on the test's display and gathers what it writes on standard error until its window
// shows: it says what it has to say of its fonts before it shows the window.
struct ProgramRun {
    QStringList ownLines;  // the lines the program writes itself, not the toolkit's
    bool windowShown = false;
    bool stillRunning = false;
};

ProgramRun RunProgramUntilItsWindowShows() {
    ProgramRun run;
    QProcess program;
    program.start(QStringLiteral(LUNAR_CONVERTER_PROGRAM), {});
    if (!program.waitForStarted(LongWait)) return run;
    // xdotool waits for a visible window with the program's process number (Qt gives it _NET_WM_PID).
    QProcess search;
    search.start(QStandardPaths::findExecutable(u"xdotool"_qs),
                 {u"search"_qs, u"--sync"_qs, u"--onlyvisible"_qs, u"--pid"_qs, QString::number(program.processId())});
    run.windowShown = search.waitForFinished(LongWait) && search.exitCode() == 0;
    if (search.state() != QProcess::NotRunning) {
        search.kill();
        search.waitForFinished(LongWait);
    }
    run.stillRunning = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished(LongWait);
    for (const QString& line : QString::fromUtf8(program.readAllStandardError()).split(u'\n')) {
        if (line.startsWith(u"lunar_converter:"_qs)) run.ownLines << line;
    }
    return run;
}

// The pixels a text inks: where a picture of it differs from the same picture without it.
struct Ink {
    QRect bounds;       // empty where no pixel differs
    int darkest = 255;  // the darkest grey among them
};

Ink InkBetween(const QImage& without, const QImage& with) {
    Ink ink;
    for (int y = 0; y < std::min(without.height(), with.height()); ++y) {
        for (int x = 0; x < std::min(without.width(), with.width()); ++x) {
            if (without.pixel(x, y) == with.pixel(x, y)) continue;
            ink.bounds |= QRect(x, y, 1, 1);
            ink.darkest = std::min(ink.darkest, qGray(with.pixel(x, y)));
        }
    }
    return ink;
}

// The ink of a text drawn alone in a font, with room to spare all round: what the text needs to be whole.
Ink InkOfText(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const int margin = metrics.height();
    QImage blank(metrics.horizontalAdvance(text) + 2 * margin, 3 * metrics.height(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    QImage drawn = blank;
    QPainter painter(&drawn);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(margin, margin + metrics.ascent(), text);
    painter.end();
    return InkBetween(blank, drawn);
}

// The ink of the text a box shows, as the box draws it: the box showing the text against the box showing none.
// Leaves the box showing what it showed before.
Ink InkInBox(QComboBox* box, const QString& text) {
    const QString shownBefore = box->currentText(), placeholderBefore = box->placeholderText();
    const int indexBefore = box->currentIndex();
    const auto show = [box](const QString& shown) {
        if (box->isEditable()) {
            box->setEditText(shown);
        } else {
            box->setCurrentIndex(box->findText(shown));  // none for the empty text
        }
    };
    box->setPlaceholderText(QString());
    show(QString());
    const QImage without = box->grab().toImage();
    show(text);
    const QImage with = box->grab().toImage();
    box->setPlaceholderText(placeholderBefore);
    if (box->isEditable()) {
        box->setCurrentIndex(indexBefore);
        box->setEditText(shownBefore);
    } else {
        box->setCurrentIndex(indexBefore);
    }
    return InkBetween(without, with);
}

QString Describe(const QRect& r) {
    return QStringLiteral("%1x%2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

}  // namespace

class WindowFontTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;

    QComboBox* Box(const char* name) const { return form->findChild<QComboBox*>(QString::fromLatin1(name)); }

private slots:
    void initTestCase() {
        QVERIFY2(!ExpectedFace().isEmpty(), "LUNAR_EXPECTED_FACE names the face this run is about");
        lunar_calendar::FillCalendarTables();
        form = std::make_unique<Form1>(QDate(2026, 12, 22));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), LongWait));
    }

    void theFaceLeftIsTheOneInUse() {
        if (WithoutChineseFaces()) {
            QVERIFY(!HasChineseFont());
            return;
        }
        QVERIFY(HasChineseFont());
        QVERIFY(ExpectedFaceInstalled());
        for (const QString& family : QFontDatabase::families(QFontDatabase::SimplifiedChinese))
            QVERIFY2(family.startsWith(ExpectedFace()), qPrintable(family));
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
        // The box draws the whole text: as much ink as the text has alone in the box's font (the small texts are
        // drawn unsmoothed, on whole pixels), none of it cut at the field's edges or scrolled away.
        for (const auto& [name, text] : boxes) {
            QComboBox* box = Box(name);
            const QFont font = box->lineEdit() ? box->lineEdit()->font() : box->font();
            const Ink needed = InkOfText(font, text);
            const Ink drawn = InkInBox(box, text);
            QVERIFY2(!needed.bounds.isEmpty(), name);
            QVERIFY2(drawn.bounds.width() >= needed.bounds.width() && drawn.bounds.height() >= needed.bounds.height(),
                     qPrintable(QStringLiteral("%1: \"%2\" inks %3 alone, %4 in the box")
                                    .arg(QLatin1String(name), text, Describe(needed.bounds), Describe(drawn.bounds))));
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
            const int darkest = InkInBox(box, box->currentText()).darkest;
            QVERIFY2(darkest <= 40,
                     qPrintable(QStringLiteral("%1: darkest grey %2").arg(QLatin1String(name)).arg(darkest)));
        }
    }

    // The focused button shows its focus by its border; the style's own focus frame would tint the pink.
    void focusedButtonStaysPink() {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get(), LongWait));
        auto* first = form->findChild<QWidget*>(u"Command1"_qs);
        auto* second = form->findChild<QWidget*>(u"Command2"_qs);
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Tab);  // the style marks focus only once the keyboard has moved it
        QTRY_VERIFY_WITH_TIMEOUT(second->hasFocus(), LongWait);
        const QImage image = second->grab().toImage();
        QCOMPARE(QColor(image.pixel(8, 4)), QColor(255, 192, 192));
    }

    // A box is drawn in the desktop's greys, its frame and the line between its text field and its arrow too: none
    // of the window's pink inside it, at any scale (a seam of it showed at 1.5).
    void boxesShowNoPinkInside() {
        for (QComboBox* box : form->findChildren<QComboBox*>()) {
            const QImage image = box->grab().toImage();
            const int edge = static_cast<int>(std::ceil(2 * image.devicePixelRatio()));  // the rounded corners
            for (int y = edge; y < image.height() - edge; ++y) {
                for (int x = edge; x < image.width() - edge; ++x) {
                    const QColor colour = image.pixelColor(x, y);
                    QVERIFY2(colour.red() - colour.blue() <= 24,
                             qPrintable(QStringLiteral("%1 at %2 dpr: %3 at (%4, %5)")
                                            .arg(box->objectName())
                                            .arg(image.devicePixelRatio())
                                            .arg(colour.name())
                                            .arg(x)
                                            .arg(y)));
                }
            }
        }
    }

    // The open lists keep their rows' characters apart: between one row's ink and the next's at least two pixels
    // (at 96 dpi) of the list's own colour, in the lunar months' list of full-height characters as in the others.
    void listRowsKeepTheirTextsApart() {
        if (WithoutChineseFaces()) QSKIP("without a Chinese face the texts are boxes");
        for (const char* name : {"Combo2", "Combo3", "Cbl_day"}) {
            QComboBox* box = Box(name);
            box->showPopup();
            QAbstractItemView* view = box->view();
            QTRY_VERIFY_WITH_TIMEOUT(view->window()->isVisible(), LongWait);
            const QImage image = view->viewport()->grab().toImage();
            const qreal scale = image.devicePixelRatio();
            // The first and last rows of ink (pixels darker than mid-grey) within each row shown whole.
            struct RowInk {
                int row, top, bottom;
            };
            QList<RowInk> inks;
            for (int row = 0; row < box->count(); ++row) {
                const QRect rect = view->visualRect(box->model()->index(row, 0));
                if (!view->viewport()->rect().contains(rect) || row == view->currentIndex().row()) continue;
                RowInk ink{row, -1, -1};
                for (int y = qRound(rect.top() * scale); y < qRound((rect.bottom() + 1) * scale); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        if (qGray(image.pixel(x, y)) >= 128) continue;
                        if (ink.top < 0) ink.top = y;
                        ink.bottom = y;
                        break;
                    }
                }
                if (ink.top >= 0) inks << ink;
            }
            box->hidePopup();
            QTRY_VERIFY_WITH_TIMEOUT(!view->window()->isVisible(), LongWait);
            QVERIFY2(inks.size() >= 8, name);
            for (qsizetype i = 1; i < inks.size(); ++i) {
                if (inks[i].row != inks[i - 1].row + 1) continue;
                const int apart = inks[i].top - inks[i - 1].bottom - 1;
                QVERIFY2(apart >= qRound(2 * scale),
                         qPrintable(QStringLiteral("%1: rows %2 and %3 are %4 pixels apart at %5 dpr")
                                        .arg(QLatin1String(name))
                                        .arg(inks[i - 1].row)
                                        .arg(inks[i].row)
                                        .arg(apart)
                                        .arg(scale)));
            }
        }
    }

    void programSaysWhenNoChineseFontIsFound() {
        if (QGuiApplication::platformName() != u"xcb"_qs) QSKIP("the program's window is looked for on a display");
        QVERIFY2(!QStandardPaths::findExecutable(u"xdotool"_qs).isEmpty(), "xdotool looks for the program's window");
        const ProgramRun run = RunProgramUntilItsWindowShows();
        QVERIFY(run.windowShown);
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

// QTEST_MAIN's, with the whole run skipped where the face is missing.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    if (!ExpectedFace().isEmpty() && !WithoutChineseFaces() && !ExpectedFaceInstalled()) {
        std::printf("Skipped: no face of %s is installed here\n", qPrintable(ExpectedFace()));
        return LUNAR_SKIP_RETURN_CODE;
    }
    WindowFontTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "window_font_test.moc"
