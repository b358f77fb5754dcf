// What the Qt window tests share: texts between Qt and the cases, reading the boxes, the texts they should hold,
// choosing and typing as a user does, and how dark a picture comes out.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <string>
#include <string_view>

#include "window_test_text.h"

// The ceiling of every wait for an event (a window shown, a tip opened or closed), in milliseconds: far above what a
// loaded machine needs, so that only an event that never comes fails a test. A wait ends as soon as its event comes.
inline constexpr int LongWait = 60000;

inline QString Q(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string U(const QString& text) {
    return std::u16string(text.utf16(), text.utf16() + text.size());
}

inline QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

inline QStringList Numbers(int first, int last) {
    QStringList numbers;
    for (const std::u16string& number : window_test_text::Numbers(first, last)) numbers << Q(number);
    return numbers;
}

template <std::size_t Count>
QStringList Names(const std::u16string_view (&names)[Count]) {
    QStringList list;
    for (const auto name : names) list << Q(name);
    return list;
}

// The lunar year box shows its placeholder for a year that is none of its items.
inline QString ShownYear(const QComboBox* box) {
    return box->currentIndex() < 0 ? box->placeholderText() : box->currentText();
}

// A user's choice from a list: the item becomes current and the list reports it as activated.
inline void ChooseIndex(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

inline void Choose(QComboBox* box, const QString& item) {
    const int index = box->findText(item);
    QVERIFY2(index >= 0, qPrintable(item));
    ChooseIndex(box, index);
}

// Text as an input method delivers it: one commit, replacing the selection.
inline void CommitAsInputMethod(QLineEdit* edit, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

// Whether keys can type the text: ASCII only, and no tab, which would move the focus.
inline bool KeysCanType(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80 && c != u'\t'; });
}

// Typing into an editable box replaces what it showed: with keys where they can type the text and withKeys asks
// for them, otherwise as an input method commits it.
inline void Type(QComboBox* box, const QString& text, bool withKeys = true) {
    QLineEdit* edit = box->lineEdit();
    QVERIFY2(edit, qPrintable(box->objectName()));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    if (withKeys && KeysCanType(text)) {
        QTest::keyClicks(edit, text);
    } else {
        CommitAsInputMethod(edit, text);
    }
    QCOMPARE(box->currentText(), text);
}

// The darkest grey (0 black, 255 white) of a picture's pixels.
inline int DarkestGrey(const QImage& image) {
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}
