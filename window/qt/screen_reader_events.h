// What the window tells screen readers as it changes, beyond what Qt's widgets tell them: the date a conversion
// wrote, spoken without the focus leaving the button, and the new text of a box stepped by key or wheel.
#pragma once

#include <QComboBox>
#include <QString>
#include <QWidget>
#include <string_view>

// A child of the window that no one sees and screen readers hear as a notification whose name is the phrase last
// announced. Where Qt has announcements of its own (6.8 on), the window makes one instead.
class ResultAnnouncement : public QWidget {
    Q_OBJECT

public:
    explicit ResultAnnouncement(QWidget* window);

    // Screen readers speak the phrase; the empty phrase says nothing. Called from Qt's event loop, which must never
    // see an exception: a phrase that cannot be told is not.
    void Announce(std::u16string_view phrase) noexcept;
    const QString& Phrase() const { return phrase_; }

private:
    QString phrase_;
};

// What a box showed before a step, and the item it stood on.
struct ShownBeforeStep {
    QString text;
    int item = -1;
};
ShownBeforeStep BeforeStep(const QComboBox* box) noexcept;

// A step changed what the box showed: its value and, for a choice-only box, whose text is its own, its text change
// are told, which screen readers speak for the focused box. An editable box's text field tells of its own text.
void TellStepped(QComboBox* box, const ShownBeforeStep& before) noexcept;
