// The converter window: the solar group, the lunar group and the two buttons that convert between them.
#pragma once

#include <QDate>
#include <QWidget>
#include <memory>

class QComboBox;
class QStyle;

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
    void Load(QDate today);

    // Handlers, named after the control and the event they answer to.
    void Cbl_Month_Click();
    void Combo2_Click();
    void Command1_Click();  // lunar to solar
    void Command2_Click();  // solar to lunar

    void RefillSolarDayList();
    void RefillLunarDayList();

    // Selecting an item from code runs that list's handler, as a user's choice does.
    void SelectSolarMonth(int index);
    void SelectLunarMonth(int index);
    static void SelectItem(QComboBox* box, int index);
    void ShowLunarDate(const QString& lunarDate);
    void ShowLunarYear(const QString& year);
    void ShowWrongDateMessage(const QString& message);

    std::unique_ptr<Ui::Form1> ui;
    QStyle* comboStyle = nullptr;  // owned by the form
    // True while the lunar month being converted is a leap month.
    bool LeapChosen = false;
};

// The program: fills the calendar tables, opens the window and runs until it is closed.
int Main(int argc, char* argv[]);

// What the desktop reads of the program: the name of its menu entry, to which its window belongs.
void SetUpApplication();

// Whether any font on the system can show Simplified Chinese; without one every text of the window is boxes.
bool HasChineseFont();
