// What the window tests share: reading the lists of a combo box and the texts they should hold.
#pragma once

#include <QComboBox>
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
