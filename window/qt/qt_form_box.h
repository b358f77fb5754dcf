// One of the window's boxes as the form sees it, over a Qt combo box.
#pragma once

#include <QComboBox>
#include <QString>

#include "converter_form.h"

// The shown text of a box: a choice-only box shows a text outside its list (the lunar year 1899) as its placeholder.
QString ShownText(const QComboBox* box);

class QtFormBox : public converter_form::FormBox {
public:
    explicit QtFormBox(QComboBox* box) : box_(box) {}

    std::u16string ShownText() const override;
    void ShowText(std::u16string_view text) override;
    int ItemCount() const override { return box_->count(); }
    std::u16string ItemText(int index) const override;
    int FindItem(std::u16string_view text) const override;
    int CurrentIndex() const override { return box_->currentIndex(); }
    void SelectItem(int index) override;
    void MarkCurrentItem(int index) override;
    void ReplaceItems(const std::vector<std::u16string>& items) override;

private:
    QComboBox* box_;
};
