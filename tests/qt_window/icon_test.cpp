// The program's icon: the calendar's frame is drawn whole, nothing of the pictures inside it paints over it, at
// the sizes the desktop renders the SVG at and in each picture of the Windows .ico made from it.
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

namespace {

// The frame as the SVG draws it: a rectangle's outline on the 64-unit grid, of the stroke's colour.
struct Frame {
    double left, top, right, bottom, strokeWidth, cornerRadius;
    QColor colour;
};

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The frame is the SVG's one stroked rectangle.
Frame FrameOf(const QString& svg) {
    static const QRegularExpression strokedRect(QStringLiteral(
        "<rect x=\"([\\d.]+)\" y=\"([\\d.]+)\" width=\"([\\d.]+)\" height=\"([\\d.]+)\" rx=\"([\\d.]+)\" "
        "fill=\"[^\"]*\" stroke=\"(#[0-9a-fA-F]{6})\" stroke-width=\"([\\d.]+)\""));
    const QRegularExpressionMatch match = strokedRect.match(svg);
    if (!match.hasMatch()) return {};
    const double x = match.captured(1).toDouble(), y = match.captured(2).toDouble();
    return {x,
            y,
            x + match.captured(3).toDouble(),
            y + match.captured(4).toDouble(),
            match.captured(7).toDouble(),
            match.captured(5).toDouble(),
            QColor(match.captured(6))};
}

bool NearColour(QColor seen, QColor expected) {
    constexpr int tolerance = 24;  // the smoothing of a stroke's edge, not another colour
    return std::abs(seen.red() - expected.red()) <= tolerance &&
           std::abs(seen.green() - expected.green()) <= tolerance &&
           std::abs(seen.blue() - expected.blue()) <= tolerance && seen.alpha() >= 255 - tolerance;
}

// The pixels that lie wholly inside the frame's stroke along its four straight sides, away from the rounded
// corners, and that are not drawn over by design (the top band and the rings stand on the top side): every one
// must show the stroke's colour.
QStringList PixelsOffTheFrame(const QImage& picture, const Frame& frame) {
    QStringList off;
    const double scale = picture.width() / 64.0;
    const double half = frame.strokeWidth / 2;
    const auto check = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) {
            off << u"(%1, %2) outside the picture"_qs.arg(x).arg(y);
            return;
        }
        if (!NearColour(picture.pixelColor(x, y), frame.colour)) {
            off << u"(%1, %2) is %3"_qs.arg(x).arg(y).arg(picture.pixelColor(x, y).name(QColor::HexArgb));
        }
    };
    // The whole pixels between a stroke's outer and inner edge, on the picture's grid.
    const auto within = [scale](double from, double to) {
        return std::pair{static_cast<int>(std::ceil(from * scale)), static_cast<int>(std::floor(to * scale)) - 1};
    };
    const auto [alongFirst, alongLast] = within(frame.top + frame.cornerRadius, frame.bottom - frame.cornerRadius);
    for (const double side : {frame.left, frame.right}) {
        const auto [first, last] = within(side - half, side + half);
        for (int x = first; x <= last; ++x) {
            for (int y = alongFirst; y <= alongLast; ++y) check(x, y);
        }
    }
    const auto [acrossFirst, acrossLast] = within(frame.left + frame.cornerRadius, frame.right - frame.cornerRadius);
    const auto [bottomFirst, bottomLast] = within(frame.bottom - half, frame.bottom + half);
    for (int y = bottomFirst; y <= bottomLast; ++y) {
        for (int x = acrossFirst; x <= acrossLast; ++x) check(x, y);
    }
    return off;
}

}  // namespace

class IconTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        frame = FrameOf(ReadText(QStringLiteral(LUNAR_ICON_SVG)));
        QVERIFY2(frame.colour.isValid(), "the SVG's frame, a stroked rectangle, was not found");
    }

    void frameIsWholeInTheRenderedSvg_data() {
        QTest::addColumn<int>("size");
        for (const int size : {64, 128, 256}) QTest::addRow("%d px", size) << size;
    }

    void frameIsWholeInTheRenderedSvg() {
        QFETCH(int, size);
        QImageReader reader(QStringLiteral(LUNAR_ICON_SVG));
        reader.setScaledSize(QSize(size, size));
        const QImage picture = reader.read().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!picture.isNull(), qPrintable(reader.errorString()));
        const QStringList off = PixelsOffTheFrame(picture, frame);
        QVERIFY2(off.isEmpty(), qPrintable(off.mid(0, 8).join(u", ")));
    }

    // The .ico is made from the SVG: its pictures large enough to show the stroke whole keep the frame too.
    void frameIsWholeInTheIcoPictures() {
        QImageReader reader(QStringLiteral(LUNAR_ICON_ICO));
        int checked = 0;
        do {
            const QImage picture = reader.read().convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!picture.isNull(), qPrintable(reader.errorString()));
            if (picture.width() < 48) continue;  // below 48 pixels the stroke is under two pixels wide
            const QStringList off = PixelsOffTheFrame(picture, frame);
            QVERIFY2(off.isEmpty(), qPrintable(u"%1 px: "_qs.arg(picture.width()) + off.mid(0, 8).join(u", ")));
            ++checked;
        } while (reader.jumpToNextImage());
        QVERIFY2(checked >= 3, "the .ico holds the 48-, 64- and 256-pixel pictures");
    }

private:
    Frame frame{};
};

QTEST_GUILESS_MAIN(IconTest)
#include "icon_test.moc"
