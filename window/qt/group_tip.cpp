#include "group_tip.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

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
        }
    } catch (...) {
        QToolTip::hideText();
        open_ = nullptr;
    }
}

bool GroupTip::eventFilter(QObject* watched, QEvent* event) noexcept {
    if (event->type() != QEvent::ToolTip) return false;
    try {
        // A list dropped down lies over the window: no tip may cover its items.
        const QString text = QApplication::activePopupWidget() ? QString() : Text();
        if (!text.isEmpty()) {
            shownOver_ = static_cast<QWidget*>(watched);
            shownAt_ = static_cast<QHelpEvent*>(event)->globalPos();
            QToolTip::showText(shownAt_, text, shownOver_);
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
