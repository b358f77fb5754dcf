// What the window tests share: reading the boxes, the texts they should hold, and typing as an input method.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QStringList>
#include <string_view>

inline QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

inline QStringList Numbers(int first, int last) {
    QStringList numbers;
    for (int n = first; n <= last; ++n) numbers << QString::number(n);
    return numbers;
}

template <std::size_t Count>
QStringList Names(const std::u16string_view (&names)[Count]) {
    QStringList list;
    for (const auto name : names) list << QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
    return list;
}

// The lunar year box shows its placeholder for a year that is none of its items.
inline QString ShownYear(const QComboBox* box) {
    return box->currentIndex() < 0 ? box->placeholderText() : box->currentText();
}

// Text as an input method delivers it: one commit, replacing the selection.
inline void CommitAsInputMethod(QLineEdit* edit, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}
