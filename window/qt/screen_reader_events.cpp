/*
 * Sends accessibility events for two changes: a conversion's result phrase and a box moved by a
 * step. From Qt 6.8 on the phrase goes out as an announcement event on the parent window; before
 * that it is stored in a hidden widget, whose accessible interface reads it back as name and
 * state. For a step, BeforeStep must run before the box changes and TellStepped after it, since
 * the events come from comparing the two.
 */
#include "screen_reader_events.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "qt_form_box.h"
#include "qt_text.h"

namespace {

// Heard, never seen: a notification named by the phrase, which screen readers find showing once it holds one.
class AnnouncementAccessible : public QAccessibleWidget {
public:
    explicit AnnouncementAccessible(ResultAnnouncement* announcement)
        : QAccessibleWidget(announcement, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? Announcement()->Phrase() : QString();
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // The constructor hides the widget, so the base state alone would keep it invisible; the
        // phrase decides both flags instead.
        state.invisible = state.offscreen = Announcement()->Phrase().isEmpty();
        return state;
    }
    QRect rect() const override { return {}; }  // no place on the screen

private:
    const ResultAnnouncement* Announcement() const { return static_cast<const ResultAnnouncement*>(object()); }
};

QAccessibleInterface* AnnouncementFactory(const QString& className, QObject* object) {
    // Null leaves other classes to Qt's other factories.
    if (className != QLatin1String("ResultAnnouncement")) return nullptr;
    auto* announcement = qobject_cast<ResultAnnouncement*>(object);
    return announcement ? new AnnouncementAccessible(announcement) : nullptr;
}

}  // namespace

ResultAnnouncement::ResultAnnouncement(QWidget* window) : QWidget(window) {
    // Static, so the factory is installed once per process, with the first announcement widget.
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncementFactory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("ResultAnnouncement"));
    hide();
}

void ResultAnnouncement::Announce(std::u16string_view phrase) noexcept {
    if (phrase.empty()) return;
    try {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QAccessibleAnnouncementEvent announcement(parentWidget(), ToQString(phrase));  // polite
        QAccessible::updateAccessibility(&announcement);
#else
        // Orca speaks a notification whenever it tells of showing or of hiding: each phrase is told once, as shown.
        phrase_ = ToQString(phrase);
        // The phrase is stored before either event, because a listener may query name and state
        // while handling it.
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
#endif
    } catch (...) {
    }
}

ShownBeforeStep BeforeStep(const QComboBox* box) noexcept {
    try {
        return {ShownText(box), box->currentIndex()};
    } catch (...) {
        // Gives empty text and item -1.
        return {};
    }
}

void TellStepped(QComboBox* box, const ShownBeforeStep& before) noexcept {
    try {
        const QString shown = ShownText(box);
        if (shown == before.text) return;
        // Qt tells of a new current item itself.
        if (box->currentIndex() == before.item) {
            // Reached when the text changed but the index did not, as when typed text over item 4
            // gives way to item 4's own.
            QAccessibleValueChangeEvent value(box, shown);
            QAccessible::updateAccessibility(&value);
        }
        if (box->isEditable()) return;
        // Offset 0 with both full texts: the whole text is replaced.
        QAccessibleTextUpdateEvent text(box, 0, before.text, shown);
        QAccessible::updateAccessibility(&text);
    } catch (...) {
    }
}
