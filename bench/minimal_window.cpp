// The toolkit's floor: a Qt Widgets program that shows one label and nothing else. The label shows the
// window's caption in the window's Song face, so that both programs load the same font.
#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), {QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN")});
    QLabel label(QStringLiteral("岚舟阴阳历转换 1.0 "));
    label.setFont(QFont(QStringLiteral("SimSun"), 9));
    label.show();
    return application.exec();
}
