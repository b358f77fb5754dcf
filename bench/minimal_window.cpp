// The toolkit's floor: a Qt Widgets program that shows one label and nothing else.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("阴阳历"));
    label.show();
    return application.exec();
}
