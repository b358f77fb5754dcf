// render-icon SVG SIZE OUT.png: draws the SVG at SIZE by SIZE pixels with Qt's SVG image plugin, the renderer
// the desktop uses for the window's icon, for scripts/icons.
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        std::fputs("usage: render-icon SVG SIZE OUT.png\n", stderr);
        return 2;
    }
    const int size = QString::fromLocal8Bit(argv[2]).toInt();
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    reader.setScaledSize(QSize(size, size));
    const QImage picture = reader.read();
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "render-icon: %s\n", qPrintable(reader.errorString()));
        return 1;
    }
    return 0;
}
