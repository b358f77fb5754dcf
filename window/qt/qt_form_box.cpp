#include "qt_form_box.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "qt_text.h"

QString ShownText(const QComboBox* box) {
    if (!box->isEditable() && box->currentIndex() < 0) return box->placeholderText();
    return box->currentText();
}

std::u16string QtFormBox::ShownText() const {
    return ToU16(::ShownText(box_));
}

void QtFormBox::ShowText(std::u16string_view text) {
    if (box_->isEditable()) {
        box_->setEditText(ToQString(text));
        return;
    }
    // A text outside the list (the lunar year 1899) is shown as the placeholder and becomes no item.
    const int index = FindItem(text);
    box_->setPlaceholderText(index < 0 ? ToQString(text) : QString());
    box_->setCurrentIndex(index);
}

std::u16string QtFormBox::ItemText(int index) const {
    return ToU16(box_->itemText(index));
}

int QtFormBox::FindItem(std::u16string_view text) const {
    return box_->findText(ToQString(text));
}

void QtFormBox::SelectItem(int index) {
    box_->setCurrentIndex(index);
    // Qt leaves the text alone where the box already stood on the item with another text ("闰九").
    if (box_->isEditable() && box_->currentText() != box_->itemText(index)) box_->setEditText(box_->itemText(index));
}

void QtFormBox::MarkCurrentItem(int index) {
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

void QtFormBox::ReplaceItems(const std::vector<std::u16string>& items) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const auto& item : items) texts << ToQString(item);
    box_->clear();
    box_->addItems(texts);
    box_->setCurrentIndex(-1);
}
