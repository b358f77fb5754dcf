// What hovering over a group or any of its boxes shows, on Linux.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

// A text worked out when the tip opens, from what the boxes show then; no tip where it is empty. It sits on the
// group box, which the boxes' tip requests reach when the boxes have no tip of their own.
class GroupTip : public QObject {
public:
    GroupTip(QWidget* group, std::function<QString()> text);
    ~GroupTip() override;

    QString Text() const { return text_(); }

    // Qt closes a tip on the wheel and clicks, not where the text changes otherwise (typing, an input method's
    // commit, a key step, a conversion): the group's open tip takes the new text then, or closes where there is none.
    void Refresh() noexcept;

    // The tip of the group a box stands in, or nothing.
    static const GroupTip* Of(const QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) noexcept override;

private:
    void SpaceLines();

    std::function<QString()> text_;
    QPointer<QWidget> shownOver_;
    QPoint shownAt_;
    static inline const GroupTip* open_ = nullptr;  // the group whose tip was opened last
};
