#include "converter_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <limits>
#include <optional>

#include "lunar_calendar.h"
#include "ui_converter_window.h"

namespace lc = lunar_calendar;

namespace {

QString ToQString(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

std::u16string ToU16(const QString& text) {
    return std::u16string(text.utf16(), text.utf16() + text.size());
}

// A typed number: ASCII digits with an optional sign, nothing else, within the integer type.
template <typename Integer>
std::optional<Integer> ReadInteger(const QString& text) {
    bool ok = false;
    const long long value = text.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max()) {
        return std::nullopt;
    }
    for (const QChar c : text) {
        if (!(c.unicode() >= u'0' && c.unicode() <= u'9') && c != u'-' && c != u'+') return std::nullopt;
    }
    return static_cast<Integer>(value);
}

// The design asks for Windows' Song and Kai faces; elsewhere Debian's AR PL faces stand in for them.
void RegisterFontFallbacks() {
    static const bool registered = [] {
        QFont::insertSubstitutions(QStringLiteral("SimSun"),
                                   {QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN")});
        QFont::insertSubstitutions(QStringLiteral("KaiTi"),
                                   {QStringLiteral("楷体_GB2312"), QStringLiteral("AR PL UKai CN")});
        return true;
    }();
    (void)registered;
}

// "1" to the last day of a solar month.
QStringList DayNumbers(int days) {
    QStringList numbers;
    for (int day = 1; day <= days; ++day) numbers << QString::number(day);
    return numbers;
}

// "初一" to "三十", in day order.
const QStringList& LunarDayNameList() {
    static const QStringList names = [] {
        QStringList list;
        for (std::size_t day = 1; day <= 30; ++day) list << ToQString(lc::LunarDayNames.substr((day - 1) * 2, 2));
        return list;
    }();
    return names;
}

// Hinted, Debian's AR PL faces pull several megabytes of their files into memory for no visible gain at
// the window's sizes; Windows' own faces keep the platform's hinting.
void PreferUnhintedFallbackFaces(const QList<QWidget*>& widgets) {
    for (QWidget* widget : widgets) {
        if (!widget->testAttribute(Qt::WA_SetFont)) continue;
        QFont font = widget->font();
        if (!QFontInfo(font).family().startsWith(QStringLiteral("AR PL "))) continue;
        font.setHintingPreference(QFont::PreferNoHinting);
        widget->setFont(font);
    }
}

bool HoldsExactly(const QComboBox* box, const QStringList& items) {
    if (box->count() != items.size()) return false;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) != items[i]) return false;
    }
    return true;
}

void SetPointSize(QWidget* widget, qreal points) {
    QFont font = widget->font();
    font.setPointSizeF(points);
    widget->setFont(font);
}

// The design's boxes are narrow: with the platform's wide drop-down arrow a four-digit year would not fit in
// the text field, so the arrow is drawn slimmer and the text field gets the room.
class SlimArrowComboStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control != CC_ComboBox) return rect;
        constexpr int Narrowing = 5;
        const bool leftToRight = option->direction != Qt::RightToLeft;
        if (part == SC_ComboBoxArrow) {
            leftToRight ? rect.setLeft(rect.left() + Narrowing) : rect.setRight(rect.right() - Narrowing);
        } else if (part == SC_ComboBoxEditField) {
            leftToRight ? rect.setRight(rect.right() + Narrowing) : rect.setLeft(rect.left() - Narrowing);
        }
        return rect;
    }
};

// Qt's event loop must never see an exception: a handler that fails simply ends.
template <typename Handler>
void RunHandler(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
    }
}

}  // namespace

Form1::Form1(QDate today, QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form1>()) {
    RegisterFontFallbacks();
    ui->setupUi(this);
    // The form file holds whole points only.
    SetPointSize(this, 10.5);
    SetPointSize(ui->Frame1, 10.5);
    SetPointSize(ui->Frame2, 10.5);
    PreferUnhintedFallbackFaces(findChildren<QWidget*>());
    ui->Label2_0->adjustSize();
    ui->Label2_1->adjustSize();

    comboStyle = new SlimArrowComboStyle;
    comboStyle->setParent(this);
    for (QComboBox* box : findChildren<QComboBox*>()) {
        box->setStyle(comboStyle);
        box->view()->setFont(box->font());  // the drop-down list is a window of its own and inherits nothing
    }

    // A year outside the list is shown as the box's placeholder (ShowLunarYear): in the colour of a chosen year.
    QPalette yearPalette = ui->Combo1->palette();
    yearPalette.setColor(QPalette::PlaceholderText, yearPalette.color(QPalette::ButtonText));
    ui->Combo1->setPalette(yearPalette);

    // What the user types is what the handlers read: nothing is added to a list or completed.
    for (QComboBox* box : {ui->Cbl_Year, ui->Cbl_Month, ui->Cbl_day, ui->Combo2}) {
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
    }

    // A choice from the list, also of the item already chosen; code that selects an item calls the handler itself.
    connect(ui->Cbl_Month, &QComboBox::activated, this, [this] { RunHandler([this] { Cbl_Month_Click(); }); });
    connect(ui->Combo2, &QComboBox::activated, this, [this] { RunHandler([this] { Combo2_Click(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { RunHandler([this] { Command1_Click(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { RunHandler([this] { Command2_Click(); }); });

    RunHandler([this, today] { Load(today); });

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    ui->Command1->setFocus();
}

Form1::~Form1() = default;

void Form1::Load(QDate today) {
    QStringList years;
    for (int year = 1900; year <= 2100; ++year) years << QString::number(year);
    ui->Cbl_Year->addItems(years);
    ui->Combo1->addItems(years);
    ui->Cbl_Year->setEditText(QString::number(today.year()));
    ShowLunarYear(QString::number(today.year()));

    for (int month = 1; month <= 12; ++month) {
        ui->Cbl_Month->addItem(ToQString(lc::MonthLabels.at(static_cast<std::size_t>(month))));
        ui->Combo2->addItem(ToQString(lc::LunarMonthNames.substr(static_cast<std::size_t>(month - 1), 1)));
        SelectLunarMonth(month - 1);
    }
    SelectSolarMonth(today.month() - 1);
    ui->Cbl_Month->setEditText(QString::number(today.month()));

    const int days = lc::SolarMonthLength(ReadInteger<std::int32_t>(ui->Cbl_Year->currentText()).value_or(0),
                                          ReadInteger<std::int32_t>(ui->Cbl_Month->currentText()).value_or(0));
    ui->Cbl_day->clear();
    ui->Cbl_day->addItems(DayNumbers(days));
    ui->Cbl_day->setCurrentIndex(days - 1);  // the last day added is the one selected
    ui->Cbl_day->setEditText(QString::number(today.day()));

    RefillLunarDayList();
    const QString todayText = QStringLiteral("%1 %2 %3").arg(today.year()).arg(today.month()).arg(today.day());
    const QString lunarToday = ToQString(lc::SolarToLunar(ToU16(todayText)));
    if (!lunarToday.isEmpty()) ShowLunarDate(lunarToday);
}

void Form1::Cbl_Month_Click() {
    RefillSolarDayList();
}

void Form1::Combo2_Click() {
    RefillLunarDayList();
}

void Form1::RefillSolarDayList() {
    const QString shownDay = ui->Cbl_day->currentText();
    ui->Cbl_day->clear();
    // A year or month that is no number, or no month, leaves the list empty.
    const auto year = ReadInteger<std::int32_t>(ui->Cbl_Year->currentText());
    const auto month = ReadInteger<std::int32_t>(ui->Cbl_Month->currentText());
    const int days = year && month ? lc::SolarMonthLength(*year, *month) : 0;
    ui->Cbl_day->addItems(DayNumbers(days));
    ui->Cbl_day->setEditText(shownDay);
}

void Form1::RefillLunarDayList() {
    const QString chosenDay = ui->Combo3->currentText();
    // Nothing but this fills the list, so it mostly holds the names already; re-adding them is wasted work.
    if (!HoldsExactly(ui->Combo3, LunarDayNameList())) {
        ui->Combo3->clear();
        ui->Combo3->addItems(LunarDayNameList());
    }
    ui->Combo3->setCurrentIndex(ui->Combo3->count() - 1);  // the last name added, "三十", is the one selected
    if (!chosenDay.isEmpty()) ui->Combo3->setCurrentText(chosenDay);
}

void Form1::SelectSolarMonth(int index) {
    if (index < 0 || index >= ui->Cbl_Month->count()) return;
    ui->Cbl_Month->setCurrentIndex(index);
    Cbl_Month_Click();
}

void Form1::SelectLunarMonth(int index) {
    if (index < 0 || index >= ui->Combo2->count()) return;
    ui->Combo2->setCurrentIndex(index);
    Combo2_Click();
}

// "2014闰九月初一" into the lunar group: year, month part ("闰九") and day name.
void Form1::ShowLunarDate(const QString& lunarDate) {
    if (lunarDate.size() < 8) return;
    ui->Combo2->setEditText(lunarDate.mid(4, lunarDate.size() - 7));
    ui->Combo3->setCurrentText(lunarDate.right(2));
    ShowLunarYear(lunarDate.left(4));
}

// A year outside the list (1899, or a system date far off) is shown in the box without becoming an item.
void Form1::ShowLunarYear(const QString& year) {
    const int index = ui->Combo1->findText(year);
    ui->Combo1->setPlaceholderText(index < 0 ? year : QString());
    ui->Combo1->setCurrentIndex(index);
}

void Form1::ShowWrongDateMessage(const QString& message) {
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), message, QMessageBox::Ok, this);
    box.exec();
}

void Form1::Command2_Click() {
    RefillSolarDayList();
    const QString solarDate =
        ui->Cbl_Year->currentText() + u' ' + ui->Cbl_Month->currentText() + u' ' + ui->Cbl_day->currentText();
    const QString lunarDate = ToQString(lc::SolarToLunar(ToU16(solarDate)));
    if (lunarDate.isEmpty()) return;
    ShowLunarDate(lunarDate);
}

void Form1::Command1_Click() {
    const QString monthText = ui->Combo2->currentText();
    LeapChosen = monthText.startsWith(ToQString(lc::LeapMarker));
    if (!monthText.isEmpty()) SelectLunarMonth(ui->Combo2->findText(monthText.right(1)));

    // The year box shows its placeholder when the year is none of its items.
    const QString yearText = ui->Combo1->currentIndex() < 0 ? ui->Combo1->placeholderText() : ui->Combo1->currentText();
    const auto year = ReadInteger<std::int16_t>(yearText).value_or(0);
    const auto month = static_cast<std::int16_t>(ui->Combo2->currentIndex() + 1);
    const auto day = static_cast<std::int16_t>(ui->Combo3->currentIndex() + 1);
    const QString solarDate =
        ToQString(lc::LunarToSolar(year, month, day, LeapChosen,
                                   [this](std::u16string_view message) { ShowWrongDateMessage(ToQString(message)); }));
    if (solarDate.isEmpty()) return;

    const QDate date = QDate::fromString(solarDate, QStringLiteral("yyyy/M/d"));
    if (!date.isValid()) return;
    const QString isoDate = date.toString(QStringLiteral("yyyy-MM-dd"));
    ui->Cbl_Year->setEditText(isoDate.left(4));
    SelectSolarMonth(isoDate.mid(5, 2).toInt() - 1);
    ui->Cbl_day->setEditText(isoDate.right(2));
    if (LeapChosen) ui->Combo2->setEditText(ToQString(lc::LeapMarker) + ui->Combo2->currentText());
}

int Main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    lc::FillCalendarTables();
    Form1 window;
    window.show();
    return application.exec();
}
