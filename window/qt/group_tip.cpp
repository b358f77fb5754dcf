#include "group_tip.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>
#include <algorithm>

namespace {

// Qt's tip draws its lines one under the other with the face's own leading, which the Chinese faces leave at
// nothing: a tip of two lines gets a quarter of a line between them, as a reader expects.
int LeadingOf(const QFont& font) {
    return std::max(2, QFontMetrics(font).height() / 4);
}

// The tip Qt shows now, while it is on the screen.
QLabel* ShownTipLabel() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) return qobject_cast<QLabel*>(widget);
    }
    return nullptr;
}

// Draws a tip of several lines as Qt draws a tip, its panel and its text, with the leading between the lines.
void PaintWithLeading(QLabel& tip) {
    QStylePainter painter(&tip);
    QStyleOptionFrame panel;
    panel.initFrom(&tip);
    painter.drawPrimitive(QStyle::PE_PanelTipLabel, panel);
    painter.setFont(tip.font());
    painter.setPen(tip.palette().color(tip.foregroundRole()));
    const QFontMetrics metrics(tip.font());
    const int margin = tip.margin();
    QRect line = tip.contentsRect().adjusted(margin + std::max(tip.indent(), 0), margin, -margin, -margin);
    line.setHeight(metrics.height());
    for (const QString& text : tip.text().split(u'\n')) {
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        line.translate(0, metrics.height() + LeadingOf(tip.font()));
    }
}

}  // namespace

GroupTip::GroupTip(QWidget* group, std::function<QString()> text) : QObject(group), text_(std::move(text)) {
    group->installEventFilter(this);
}

GroupTip::~GroupTip() {
    if (open_ == this) open_ = nullptr;
}

// Qt calls both from its event loop, which must never see an exception: where the text cannot be had, the tip
// closes, or none opens.
void GroupTip::Refresh() noexcept {
    if (open_ != this || !QToolTip::isVisible() || !shownOver_) return;
    try {
        const QString text = Text();
        if (text.isEmpty()) {
            QToolTip::hideText();
            open_ = nullptr;
        } else if (text != QToolTip::text()) {
            QToolTip::showText(shownAt_, text, shownOver_);
            SpaceLines();
        }
    } catch (...) {
        QToolTip::hideText();
        open_ = nullptr;
    }
}

// The tip just shown made as high as its lines and their leading need; it paints them so.
void GroupTip::SpaceLines() {
    QLabel* tip = ShownTipLabel();
    if (!tip) return;
    tip->removeEventFilter(this);
    const qsizetype breaks = tip->text().count(u'\n');
    if (breaks == 0) return;
    tip->installEventFilter(this);
    tip->resize(tip->width(), tip->sizeHint().height() + static_cast<int>(breaks) * LeadingOf(tip->font()));
    tip->update();
}

bool GroupTip::eventFilter(QObject* watched, QEvent* event) noexcept {
    if (event->type() == QEvent::Paint && watched->inherits("QTipLabel")) {
        try {
            auto* tip = qobject_cast<QLabel*>(watched);
            if (!tip || !tip->text().contains(u'\n')) return false;
            PaintWithLeading(*tip);
            return true;
        } catch (...) {
            return false;
        }
    }
    if (event->type() != QEvent::ToolTip) return false;
    try {
        // A list dropped down lies over the window: no tip may cover its items.
        const QString text = QApplication::activePopupWidget() ? QString() : Text();
        if (!text.isEmpty()) {
            shownOver_ = static_cast<QWidget*>(watched);
            shownAt_ = static_cast<QHelpEvent*>(event)->globalPos();
            QToolTip::showText(shownAt_, text, shownOver_);
            SpaceLines();
            open_ = this;
            return true;
        }
    } catch (...) {
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

const GroupTip* GroupTip::Of(const QWidget* box) {
    const QWidget* group = box ? box->parentWidget() : nullptr;
    if (!group) return nullptr;
    for (const QObject* child : group->children()) {
        if (const auto* tip = dynamic_cast<const GroupTip*>(child)) return tip;
    }
    return nullptr;
}
