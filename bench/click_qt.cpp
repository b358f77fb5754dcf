// A click's cost in the Qt window under Xvfb: from a synthetic press of each button (the mouse's press and release on
// its middle) until the events it posted, the repaints among them, are handled, for years at the start, middle and
// end of the year lists, against the same press of a plain QPushButton that does nothing but repaint itself.
// Each press converts the year or the one before it, in turn, so that every press changes what the other group shows.
// Prints the medians of the runs in milliseconds and the ratios (bench/click).
// Usage: click_qt [RUNS]   (default 25)
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "click_medians.h"
#include "converter_window.h"
#include "lunar_calendar.h"

namespace {

using click_medians::MedianOf;

void Settle() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

double TimedPress(QPushButton* button) {
    const QPointF middle = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(middle);
    QElapsedTimer timer;
    timer.start();
    QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
    Settle();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;
    QApplication application(argc, argv);
    lunar_calendar::FillCalendarTables();

    QWidget plain;
    auto* plainButton = new QPushButton(QStringLiteral("阳历转阴历"), &plain);
    plainButton->setGeometry(20, 20, 120, 30);
    plain.show();
    Settle();
    const double own = MedianOf(
        runs, [](int) {}, [&] { return TimedPress(plainButton); });
    plain.hide();

    Form1 window(QDate(2000, 6, 15));
    window.show();
    Settle();
    auto* solarYear = window.findChild<QComboBox*>(QStringLiteral("Cbl_Year"));
    auto* lunarYear = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
    if (!solarYear || !lunarYear) return 1;

    std::printf("median of %d runs, ms          %10s %10s %10s %12s\n", runs, "1901", "2000", "2099", "2099/1901");
    std::printf("%-32s %10.2f\n", "plain button, press to redraw", own);
    struct Direction {
        const char* name;
        const char* button;
        std::function<void(int year)> setYear;
    };
    const Direction directions[] = {
        {"阳历转阴历 (solar to lunar)", "Command2", [&](int year) { solarYear->setEditText(QString::number(year)); }},
        {"阴历转阳历 (lunar to solar)", "Command1",
         [&](int year) { lunarYear->setCurrentIndex(year - lunar_calendar::FirstSolarYear); }},
    };
    double worstRatio = 0;
    for (const Direction& direction : directions) {
        auto* button = window.findChild<QPushButton*>(QString::fromLatin1(direction.button));
        if (!button) return 1;
        std::vector<double> medians;
        for (const int year : {1901, 2000, 2099}) {
            medians.push_back(MedianOf(
                runs, [&](int run) { direction.setYear(year - run % 2), Settle(); },
                [&] { return TimedPress(button); }));
        }
        std::printf("%-32s %10.2f %10.2f %10.2f %12.2f\n", direction.name, medians[0], medians[1], medians[2],
                    medians[2] / medians[0]);
        std::printf("%-32s %10.2f %10.2f %10.2f\n", "  / plain button", medians[0] / own, medians[1] / own,
                    medians[2] / own);
        worstRatio = std::max(worstRatio, *std::max_element(medians.begin(), medians.end()) / own);
    }
    std::printf("%-32s %10.2f\n", "slowest click / plain button", worstRatio);
    return 0;
}
