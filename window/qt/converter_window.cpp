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
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolTip>
#include <cstdio>
#include <functional>

#include "converter_form.h"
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

// The form file asks for Windows' Song and Kai faces by their English names; every other name of the fallback
// order (the form's) stands in for them, in that order.
void RegisterFontFallbacks() {
    static const bool registered = [] {
        const auto substitute = [](const QString& family, const auto& faces) {
            QStringList others;
            for (const std::u16string_view face : faces) {
                if (ToQString(face) != family) others << ToQString(face);
            }
            QFont::insertSubstitutions(family, others);
        };
        substitute(QStringLiteral("SimSun"), converter_form::SongFaces);
        substitute(QStringLiteral("KaiTi"), converter_form::KaiFaces);
        return true;
    }();
    (void)registered;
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

// What hovering over a group or any of its boxes shows: a text worked out when the tip opens, from what the boxes
// show then; no tip where it is empty. It sits on the group box, which the boxes' tip requests reach when the
// boxes have no tip of their own.
class GroupTip : public QObject {
public:
    GroupTip(QWidget* group, std::function<QString()> text) : QObject(group), text_(std::move(text)) {
        group->installEventFilter(this);
    }
    ~GroupTip() override {
        if (open_ == this) open_ = nullptr;
    }
    QString Text() const { return text_(); }

    // Qt closes a tip on the wheel and clicks, not where the text changes otherwise (typing, an input method's
    // commit, a key step, a conversion): the group's open tip takes the new text then, or closes where there is none.
    void Refresh() {
        if (open_ != this || !QToolTip::isVisible() || !shownOver_) return;
        QString text;
        try {
            text = Text();
        } catch (...) {  // Qt's event loop must never see an exception: the tip closes then
        }
        if (text.isEmpty()) {
            QToolTip::hideText();
            open_ = nullptr;
        } else if (text != QToolTip::text()) {
            QToolTip::showText(shownAt_, text, shownOver_);
        }
    }

    // The tip of the group a box stands in, or nothing.
    static const GroupTip* Of(const QWidget* box) {
        const QWidget* group = box ? box->parentWidget() : nullptr;
        if (!group) return nullptr;
        for (const QObject* child : group->children()) {
            if (const auto* tip = dynamic_cast<const GroupTip*>(child)) return tip;
        }
        return nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        QString text;
        try {
            // A list dropped down lies over the window: no tip may cover its items.
            if (!QApplication::activePopupWidget()) text = Text();
        } catch (...) {  // Qt's event loop must never see an exception: no tip then
        }
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            shownOver_ = static_cast<QWidget*>(watched);
            shownAt_ = static_cast<QHelpEvent*>(event)->globalPos();
            QToolTip::showText(shownAt_, text, shownOver_);
            open_ = this;
        }
        return true;
    }

private:
    std::function<QString()> text_;
    QPointer<QWidget> shownOver_;
    QPoint shownAt_;
    static inline const GroupTip* open_ = nullptr;  // the group whose tip was opened last
};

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
        if (kind == QAccessible::Description) {
            const GroupTip* tip = GroupTip::Of(Box());
            return tip ? tip->Text() : QString();
        }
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

// One of the window's boxes as the form sees it.
class QtFormBox : public converter_form::FormBox {
public:
    explicit QtFormBox(QComboBox* box) : box_(box) {}

    std::u16string ShownText() const override { return ToU16(::ShownText(box_)); }
    void ShowText(std::u16string_view text) override {
        if (box_->isEditable()) {
            box_->setEditText(ToQString(text));
            return;
        }
        // A text outside the list (the lunar year 1899) is shown as the placeholder and becomes no item.
        const int index = box_->findText(ToQString(text));
        box_->setPlaceholderText(index < 0 ? ToQString(text) : QString());
        box_->setCurrentIndex(index);
    }
    int ItemCount() const override { return box_->count(); }
    std::u16string ItemText(int index) const override { return ToU16(box_->itemText(index)); }
    int FindItem(std::u16string_view text) const override { return box_->findText(ToQString(text)); }
    int CurrentIndex() const override { return box_->currentIndex(); }
    void SelectItem(int index) override {
        box_->setCurrentIndex(index);
        // Qt leaves the text alone where the box already stood on the item with another text ("闰九").
        if (box_->isEditable() && box_->currentText() != box_->itemText(index))
            box_->setEditText(box_->itemText(index));
    }
    void MarkCurrentItem(int index) override {
        const QSignalBlocker blocker(box_);
        QLineEdit* edit = box_->lineEdit();
        if (!edit) {
            box_->setCurrentIndex(index);
            return;
        }
        const QString shown = edit->text();
        const int cursor = edit->cursorPosition();
        box_->setCurrentIndex(index);
        if (edit->text() != shown) {
            edit->setText(shown);
            edit->setCursorPosition(cursor);
        }
    }
    void ReplaceItems(const std::vector<std::u16string>& items) override {
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(items.size()));
        for (const auto& item : items) texts << ToQString(item);
        box_->clear();
        box_->addItems(texts);
        box_->setCurrentIndex(-1);
    }

private:
    QComboBox* box_;
};

}  // namespace

// The form and the six boxes it works on.
struct Form1::FormParts {
    FormParts(Ui::Form1* ui, lc::MessageSink showMessage)
        : Cbl_Year(ui->Cbl_Year),
          Cbl_Month(ui->Cbl_Month),
          Cbl_day(ui->Cbl_day),
          Combo1(ui->Combo1),
          Combo2(ui->Combo2),
          Combo3(ui->Combo3),
          form({Cbl_Year, Cbl_Month, Cbl_day, Combo1, Combo2, Combo3}, std::move(showMessage)) {}

    QtFormBox Cbl_Year, Cbl_Month, Cbl_day, Combo1, Combo2, Combo3;
    converter_form::ConverterForm form;
};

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
    for (const auto& widest : converter_form::WidestTexts) {
        if (auto* box = findChild<QComboBox*>(ToQString(widest.box))) FitBoxToText(box, ToQString(widest.text));
    }

    // A year outside the list is shown as the box's placeholder (QtFormBox::ShowText): in the colour of a chosen year.
    QPalette yearPalette = ui->Combo1->palette();
    yearPalette.setColor(QPalette::PlaceholderText, yearPalette.color(QPalette::ButtonText));
    ui->Combo1->setPalette(yearPalette);

    // What the user types is what the handlers read: nothing is added to a list or completed.
    for (QComboBox* box : {ui->Cbl_Year, ui->Cbl_Month, ui->Cbl_day, ui->Combo2}) {
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
    }
    auto* enterPresses = new EnterPressesButton(this);
    ui->Command1->installEventFilter(enterPresses);
    ui->Command2->installEventFilter(enterPresses);

    parts = std::make_unique<FormParts>(
        ui.get(), [this](std::u16string_view message) { ShowWrongDateMessage(ToQString(message)); });
    converter_form::ConverterForm* form = &parts->form;
    // What the user types: the list goes on from the item the text stands for.
    const std::pair<QComboBox*, converter_form::FormBox*> editable[] = {{ui->Cbl_Year, &parts->Cbl_Year},
                                                                        {ui->Cbl_Month, &parts->Cbl_Month},
                                                                        {ui->Cbl_day, &parts->Cbl_day},
                                                                        {ui->Combo2, &parts->Combo2}};
    for (const auto& [box, formBox] : editable) {
        connect(box->lineEdit(), &QLineEdit::textEdited, this, [form, formBox] { form->TextEdited(*formBox); });
    }
    // A choice from the list, also of the item already chosen, and a step by key or wheel.
    connect(ui->Cbl_Month, &QComboBox::activated, this, [form] { form->Cbl_Month_Click(); });
    connect(ui->Combo2, &QComboBox::activated, this, [form] { form->Combo2_Click(); });
    connect(ui->Command1, &QPushButton::clicked, this, [form] { form->Command1_Click(); });
    connect(ui->Command2, &QPushButton::clicked, this, [form] { form->Command2_Click(); });

    // The lunar year's stem, branch and animal, and the solar date's weekday, on hover; in the window's Song face.
    auto* solarTip = new GroupTip(ui->Frame1, [form] { return ToQString(form->SolarGroupTip()); });
    auto* lunarTip = new GroupTip(ui->Frame2, [form] { return ToQString(form->LunarGroupTip()); });
    for (QComboBox* box : findChildren<QComboBox*>()) {
        // Queued: a conversion writes the boxes one by one, and the tip takes the text of the date they end on.
        for (GroupTip* tip : {solarTip, lunarTip}) {
            connect(box, &QComboBox::currentTextChanged, tip, &GroupTip::Refresh, Qt::QueuedConnection);
        }
    }
    QToolTip::setFont(ui->Cbl_Year->font());
    setAttribute(Qt::WA_AlwaysShowToolTips);  // as on Windows, also while another window is active

    form->Load(std::chrono::year_month_day{std::chrono::year{today.year()},
                                           std::chrono::month{static_cast<unsigned>(today.month())},
                                           std::chrono::day{static_cast<unsigned>(today.day())}});

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    ui->Command1->setFocus();
}

Form1::~Form1() = default;

// The message speaks the window's language and face, whatever the system's language.
void Form1::ShowWrongDateMessage(const QString& message) {
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), message, QMessageBox::Ok, this);
    box.setFont(ui->Cbl_Year->font());
    box.button(QMessageBox::Ok)->setText(ToQString(converter_form::MessageBoxButton));
    box.exec();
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
