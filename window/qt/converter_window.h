// The converter window: the solar group, the lunar group and the two buttons that convert between them.
#pragma once

#include <QDate>
#include <QWidget>
#include <memory>

namespace Ui {
class Form1;
}

class Form1 : public QWidget {
    Q_OBJECT

public:
    // Opens on `today`: both groups show that day, in the Gregorian and in the lunar calendar.
    explicit Form1(QDate today = QDate::currentDate(), QWidget* parent = nullptr);
    ~Form1() override;

private:
    struct FormParts;  // the window's behaviour and the boxes it works on

    void ShowWrongDateMessage(const QString& message);

    std::unique_ptr<Ui::Form1> ui;
    std::unique_ptr<FormParts> parts;
};

// The program: fills the calendar tables, opens the window and runs until it is closed. Without a display to open
// the window on it says so in one line on standard error and returns 1.
int Main(int argc, char* argv[]);

// What the desktop reads of the program: the name of its menu entry, to which its window belongs.
void SetUpApplication();

// Whether any font on the system can show Simplified Chinese; without one every text of the window is boxes.
bool HasChineseFont();
