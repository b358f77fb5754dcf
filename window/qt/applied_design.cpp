#include "applied_design.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionComboBox>

#include "qt_text.h"
#include "window_design.h"

namespace design = window_design;

namespace {

QColor QColorOf(design::Colour colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

QString Css(design::Colour colour) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red).arg(colour.green).arg(colour.blue);
}

// Qt asks for a face by its English name; every other name of the design's fallback order stands in for it, in
// that order.
void RegisterFontFallbacks() {
    static const bool registered = [] {
        for (const design::FontDesign* font : {&design::SongFont, &design::KaiFont}) {
            const QString family = ToQString(font->englishName);
            QStringList others;
            for (const std::u16string_view face : font->faces) {
                if (ToQString(face) != family) others << ToQString(face);
            }
            QFont::insertSubstitutions(family, others);
        }
        return true;
    }();
    (void)registered;
}

void SetFont(QWidget* widget, const design::FontDesign& design) {
    QFont font = widget->font();
    font.setFamilies({ToQString(design.englishName)});
    font.setPointSizeF(design.tenthsOfPoints / 10.0);
    font.setBold(design.bold);
    // Smoothed, the crisp face's strokes come out grey on the pink.
    if (design.crisp) font.setStyleStrategy(QFont::NoAntialias);
    widget->setFont(font);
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
    // Fusion draws a box's frame and the line between its text field and its arrow in shades of the window's colour,
    // which here is the pink the box sits on: the line showed as a pink seam in the white box. A box is drawn in
    // the desktop's colours, its frame and that line too.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (control != CC_ComboBox || !box) return QProxyStyle::drawComplexControl(control, option, painter, widget);
        QStyleOptionComboBox inDesktopColours = *box;
        inDesktopColours.palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
        QProxyStyle::drawComplexControl(control, &inDesktopColours, painter, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A list's rows a little taller than the face's line: AR PL's characters fill the line, and rows of its height
// alone had the characters of one row nearly touch the next's. The box's own delegate draws each row, centred.
class RoomyRows : public QAbstractItemDelegate {
public:
    RoomyRows(QAbstractItemDelegate* drawing, QObject* parent) : QAbstractItemDelegate(parent), drawing_(drawing) {
        drawing_->setParent(this);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        drawing_->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        constexpr int Room = 4;  // pixels added between one row's line and the next's
        return drawing_->sizeHint(option, index) + QSize(0, Room);
    }

private:
    QAbstractItemDelegate* drawing_;
};

// The buttons are pink, as the window is, with a border that is wider and darker while they have the focus, and
// their captions in the design's text colour in every state.
QString ButtonStyleSheet() {
    return QStringLiteral(
               "QPushButton { background-color: %1; color: %2; border: %3px solid %4; border-radius: 3px; }\n"
               "QPushButton:focus { border: %5px solid %6; outline: none; }\n"
               "QPushButton:hover { background-color: %7; color: %8; }\n"
               "QPushButton:pressed { background-color: %9; color: %10; }")
        .arg(Css(design::ButtonColours.background), Css(design::ButtonColours.text))
        .arg(design::ButtonBorderWidth)
        .arg(Css(design::ButtonBorder))
        .arg(design::FocusedButtonBorderWidth)
        .arg(Css(design::FocusedButtonBorder), Css(design::HotButtonColours.background),
             Css(design::HotButtonColours.text), Css(design::PressedButtonColours.background),
             Css(design::PressedButtonColours.text));
}

// The pink and the text on it, for the window, its labels and the groups' titles; the boxes, which draw on the
// desktop's base and button colours, keep the desktop's texts.
void SetDesignColours(QWidget* window) {
    QPalette pink = window->palette();
    pink.setColor(QPalette::Window, QColorOf(design::WindowColours.background));
    pink.setColor(QPalette::WindowText, QColorOf(design::WindowColours.text));
    window->setPalette(pink);
    window->setAutoFillBackground(true);
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, QColorOf(design::ButtonColours.background));
        palette.setColor(QPalette::ButtonText, QColorOf(design::ButtonColours.text));
        button->setPalette(palette);
        button->setStyleSheet(ButtonStyleSheet());
    }
    const QPalette desktop = QApplication::palette();
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, desktop.color(QPalette::WindowText));
        box->setPalette(palette);
    }
}

}  // namespace

void ApplyDesign(QWidget* window) {
    RegisterFontFallbacks();
    window->setWindowTitle(ToQString(design::WindowCaption));
    SetDesignColours(window);

    for (const design::BoxDesign& boxDesign : design::Boxes) {
        auto* box = window->findChild<QComboBox*>(ToQString(boxDesign.name));
        if (!box) continue;
        box->setEditable(boxDesign.editable);
        box->setAccessibleName(ToQString(boxDesign.accessibleName));
        box->setMaxVisibleItems(design::VisibleListItems);
        if (boxDesign.editable) {
            // What the user types is what the handlers read: nothing is added to a list or completed.
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setCompleter(nullptr);
        } else {
            // A text outside the list is shown as the box's placeholder (QtFormBox::ShowText): in the colour of a
            // chosen item.
            QPalette palette = box->palette();
            palette.setColor(QPalette::PlaceholderText, palette.color(QPalette::ButtonText));
            box->setPalette(palette);
        }
    }

    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(widget) || qobject_cast<QLabel*>(widget) || qobject_cast<QPushButton*>(widget)) {
            SetFont(widget, design::SongFont);
        }
    }
    for (const design::GroupDesign& group : design::Groups) {
        if (auto* frame = window->findChild<QGroupBox*>(ToQString(group.name))) SetFont(frame, design::KaiFont);
    }
    PreferUnhintedFallbackFaces(window->findChildren<QWidget*>());
    for (QLabel* label : window->findChildren<QLabel*>()) FitLabelToText(label);

    auto* comboStyle = new SlimArrowComboStyle;
    comboStyle->setParent(window);
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        box->setStyle(comboStyle);
        // Fusion made the choice-only boxes' lists, before the style above, without a scroll bar, as lists that
        // open over their box and scroll by arrows; dropped down, a list needs the bar to tell that it holds more.
        box->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // On the view itself: the box replaces only delegates of its own kinds as the style changes.
        QAbstractItemView* list = box->view();
        if (QAbstractItemDelegate* drawing = list->itemDelegate()) list->setItemDelegate(new RoomyRows(drawing, list));
        box->view()->setFont(box->font());  // the drop-down list is a window of its own and inherits nothing
        if (QLineEdit* edit = box->lineEdit()) edit->setAccessibleName(box->accessibleName());
    }
    // The widest text each box must show whole, whatever face stands in for the design's.
    for (const design::BoxDesign& boxDesign : design::Boxes) {
        if (auto* box = window->findChild<QComboBox*>(ToQString(boxDesign.name))) {
            FitBoxToText(box, ToQString(boxDesign.widestText));
        }
    }
}

QFont SongFontOf(const QWidget* window) {
    const auto* box = window->findChild<const QComboBox*>(ToQString(design::Boxes[0].name));
    return box ? box->font() : window->font();
}
