// The harness's message box watcher, and the program that runs every topic's test functions of the one test class.
#include "window_harness.h"

#include <QApplication>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QtTest>
#include <algorithm>

MessageBoxWatcher::MessageBoxWatcher() {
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

void MessageBoxWatcher::MeasureTextMargins(QMessageBox& box, const QLabel& label, Seen& seen) {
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

QTEST_MAIN(WindowTest)
