#include "converter_window.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <cstdio>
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

// The design asks for Windows' Song and Kai faces. Elsewhere the Chinese faces that Linux distributions ship
// stand in for them, the closest first: Debian's AR PL Song and Kai, then Noto CJK, then WenQuanYi.
void RegisterFontFallbacks() {
    static const bool registered = [] {
        const QStringList common = {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                                    QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("WenQuanYi Micro Hei")};
        QFont::insertSubstitutions(QStringLiteral("SimSun"),
                                   QStringList{QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN")} + common);
        QFont::insertSubstitutions(
            QStringLiteral("KaiTi"),
            QStringList{QStringLiteral("楷体_GB2312"), QStringLiteral("AR PL UKai CN")} + common);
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

// Windows draws its Song face at 9 points from the face's bitmap strikes: black and crisp. Smoothed, the same
// strokes come out grey on the pink, so the small texts are drawn the same way here.
void DrawSmallTextsCrisp(const QList<QWidget*>& widgets) {
    for (QWidget* widget : widgets) {
        if (!widget->testAttribute(Qt::WA_SetFont) || widget->font().pointSizeF() != 9.0) continue;
        QFont font = widget->font();
        font.setStyleStrategy(QFont::NoAntialias);
        widget->setFont(font);
    }
}

// A label of the design is sized for Windows' Song face; a taller or wider face gets the room it needs, to the
// right and below, so that the label still starts where the design puts it.
void FitLabelToText(QLabel* label) {
    const QSize needed = QFontMetrics(label->font()).size(Qt::TextSingleLine, label->text());
    label->resize(std::max(label->width(), needed.width()), std::max(label->height(), needed.height()));
}

// The text field of a box as the style lays it out, less the margin the style keeps around the text.
QRect TextFieldOf(const QComboBox* box) {
    if (const QLineEdit* edit = box->lineEdit()) {
        const QMargins margins = edit->textMargins();
        // A line edit keeps two pixels of its own on either side of its text.
        return edit->geometry().marginsRemoved(margins).adjusted(2, 0, -2, 0);
    }
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = false;
    option.frame = box->hasFrame();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    return field.adjusted(1, 0, -1, 0);  // the label is drawn one pixel in from the field's sides
}

// A box of the design is sized for Windows' Song face; where another face's widest text would not fit, the box
// grows by the pixels it lacks, to the right and downwards, and keeps its place.
void FitBoxToText(QComboBox* box, const QString& widestText) {
    const QFontMetrics metrics(box->font());
    const QRect field = TextFieldOf(box);
    const int lackingWidth = std::max(0, metrics.horizontalAdvance(widestText) - field.width());
    const int lackingHeight = std::max(0, metrics.ascent() + metrics.descent() - field.height());
    box->resize(box->width() + lackingWidth, box->height() + lackingHeight);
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
// the text field, so the arrow is drawn slimmer and the text field gets the room. Every list drops down under
// its box, as on Windows, rather than opening over it around the chosen item.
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
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The shown text of a box: the lunar year box shows a year outside its list as its placeholder.
QString ShownText(const QComboBox* box) {
    if (!box->isEditable() && box->currentIndex() < 0) return box->placeholderText();
    return box->currentText();
}

// Qt names a combo box on Linux after what it shows, so that a screen reader would read "2026, combo box" for
// the year and "22, combo box" for the day. The window's boxes are named after what they hold instead (阳历年 …),
// and their value is what they show. An editable box's text field reads out its text; a choice-only box offers
// its shown text itself, read-only.
class NamedComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit NamedComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return Box()->accessibleName();
        if (kind == QAccessible::Value) return ShownText(Box());
        return QAccessibleWidget::text(kind);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && !Box()->isEditable()) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // The shown text, read-only: no selection, no cursor, no positions on the screen.
    QString text(int startOffset, int endOffset) const override {
        return ShownText(Box()).mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(ShownText(Box()).size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        return {};
    }

private:
    const QComboBox* Box() const { return static_cast<const QComboBox*>(object()); }
};

// The form file names the boxes while it creates them, so the boxes are known by that name and their window.
QAccessibleInterface* NamedComboBoxFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QComboBox")) return nullptr;
    auto* box = qobject_cast<QComboBox*>(object);
    if (!box || !qobject_cast<Form1*>(box->window())) return nullptr;
    return new NamedComboBoxAccessible(box);
}

// Enter and the keypad's Enter press the focused button, as they do on Windows; Space already does.
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (auto* button = qobject_cast<QPushButton*>(watched); button && !key->isAutoRepeat()) button->click();
        return true;
    }
};

// What a number box's text stands for: its item of the same number ("05" is item "5"); -1 for none.
int NumberItemIndex(const QComboBox* box, const QString& text) {
    if (text.isEmpty() || text.size() > 9) return -1;
    for (const QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9') return -1;
    }
    return box->findText(QString::number(text.toInt()));
}

// What the lunar month box's text stands for: the month's item, also for a leap month ("闰九" is item "九").
int LunarMonthItemIndex(const QComboBox* box, const QString& text) {
    const QString leapMarker = ToQString(lc::LeapMarker);
    return box->findText(text.startsWith(leapMarker) ? text.mid(leapMarker.size()) : text);
}

// Makes the item a box's text stands for its current item, so that the arrow keys, the wheel and the opened list
// go on from what the box shows. The text stays as it was shown; no handler runs and no list changes.
void KeepCurrentItemInStep(QComboBox* box, int index) {
    if (index < 0 || index == box->currentIndex()) return;
    const QSignalBlocker blocker(box);
    QLineEdit* edit = box->lineEdit();
    if (!edit) {
        box->setCurrentIndex(index);
        return;
    }
    const QString shown = edit->text();
    const int cursor = edit->cursorPosition();
    box->setCurrentIndex(index);
    if (edit->text() != shown) {
        edit->setText(shown);
        edit->setCursorPosition(cursor);
    }
}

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
    static const bool accessibleNamesInstalled = [] {
        QAccessible::installFactory(NamedComboBoxFactory);
        return true;
    }();
    (void)accessibleNamesInstalled;

    ui->setupUi(this);
    // A fixed window: it can be moved, minimised and closed, not maximised or resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Drawing the icon (the picture plugin, four sizes for the window manager) takes as long as a fifth of the
    // start-up; it is set once the window is on the screen, a moment later.
    QTimer::singleShot(0, this, [this] { setWindowIcon(QIcon(QStringLiteral(":/lunar-converter.svg"))); });
    // The form file holds whole points only.
    SetPointSize(this, 10.5);
    SetPointSize(ui->Frame1, 10.5);
    SetPointSize(ui->Frame2, 10.5);
    PreferUnhintedFallbackFaces(findChildren<QWidget*>());
    DrawSmallTextsCrisp(findChildren<QWidget*>());
    for (QLabel* label : findChildren<QLabel*>()) FitLabelToText(label);

    comboStyle = new SlimArrowComboStyle;
    comboStyle->setParent(this);
    for (QComboBox* box : findChildren<QComboBox*>()) {
        box->setStyle(comboStyle);
        box->view()->setFont(box->font());  // the drop-down list is a window of its own and inherits nothing
        if (QLineEdit* edit = box->lineEdit()) edit->setAccessibleName(box->accessibleName());
    }
    // The widest text each box must show whole, whatever face stands in for the design's.
    const std::pair<QComboBox*, QString> widestTexts[] = {
        {ui->Cbl_Year, QStringLiteral("2026")}, {ui->Cbl_Month, QStringLiteral("12")},
        {ui->Cbl_day, QStringLiteral("31")},    {ui->Combo1, QStringLiteral("2026")},
        {ui->Combo2, QStringLiteral("闰九")},   {ui->Combo3, QStringLiteral("廿九")}};
    for (const auto& [box, text] : widestTexts) FitBoxToText(box, text);

    // A year outside the list is shown as the box's placeholder (ShowLunarYear): in the colour of a chosen year.
    QPalette yearPalette = ui->Combo1->palette();
    yearPalette.setColor(QPalette::PlaceholderText, yearPalette.color(QPalette::ButtonText));
    ui->Combo1->setPalette(yearPalette);

    // What the user types is what the handlers read: nothing is added to a list or completed.
    for (QComboBox* box : {ui->Cbl_Year, ui->Cbl_Month, ui->Cbl_day, ui->Combo2}) {
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
    }
    // Whatever set the text (typing, a conversion, a handler), the list goes on from the item shown.
    for (QComboBox* box : {ui->Cbl_Year, ui->Cbl_Month, ui->Cbl_day}) {
        connect(box, &QComboBox::editTextChanged, this, [box](const QString& text) {
            RunHandler([&] { KeepCurrentItemInStep(box, NumberItemIndex(box, text)); });
        });
    }
    connect(ui->Combo2, &QComboBox::editTextChanged, this, [this](const QString& text) {
        RunHandler([&] { KeepCurrentItemInStep(ui->Combo2, LunarMonthItemIndex(ui->Combo2, text)); });
    });

    auto* enterPresses = new EnterPressesButton(this);
    ui->Command1->installEventFilter(enterPresses);
    ui->Command2->installEventFilter(enterPresses);

    // A choice from the list, also of the item already chosen, and a step by key or wheel; code that selects an
    // item calls the handler itself.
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
    SelectItem(ui->Cbl_Month, index);
    Cbl_Month_Click();
}

void Form1::SelectLunarMonth(int index) {
    if (index < 0 || index >= ui->Combo2->count()) return;
    SelectItem(ui->Combo2, index);
    Combo2_Click();
}

// A selected item is what the box shows, also where the box already stood on it with another text ("闰九").
void Form1::SelectItem(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    if (box->currentText() != box->itemText(index)) box->setEditText(box->itemText(index));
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

// The message speaks the window's language and face, whatever the system's language.
void Form1::ShowWrongDateMessage(const QString& message) {
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), message, QMessageBox::Ok, this);
    box.setFont(ui->Cbl_Year->font());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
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

bool HasChineseFont() {
    return !QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty();
}

void SetUpApplication() {
    // The desktop matches the window to its menu entry, lunar-converter.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("lunar-converter"));
}

int Main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    SetUpApplication();
    if (!HasChineseFont()) {
        std::fputs(
            "lunar_converter: no Chinese font was found, so the window's texts cannot be shown; install one, for "
            "instance with the Debian packages fonts-arphic-uming and fonts-arphic-ukai (or fonts-noto-cjk)\n",
            stderr);
    }
    lc::FillCalendarTables();
    Form1 window;
    window.show();
    return application.exec();
}
