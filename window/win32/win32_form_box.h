// One of the window's boxes as the form sees it, over a combo box of the Windows API.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "converter_form.h"

namespace converter_dialog {

// A choice-only box shows a text outside its list (the lunar year 1899) by drawing it itself, for Windows'
// choice-only boxes show nothing but their items.
class Win32FormBox : public converter_form::FormBox {
public:
    Win32FormBox(HWND box, bool editable) : box_(box), editable_(editable) {}

    std::u16string ShownText() const override;
    void ShowText(std::u16string_view text) override;
    int ItemCount() const override;
    std::u16string ItemText(int index) const override;
    int FindItem(std::u16string_view text) const override;
    int CurrentIndex() const override;
    void SelectItem(int index) override;
    void MarkCurrentItem(int index) override;
    void ReplaceItems(const std::vector<std::u16string>& items) override;

    // A choice from the open list, or a step by key with the list closed, as the box tells of it: where it is an
    // item, the box stands for it from now on.
    void TakeListChoice();
    // After the user's typing, which takes Windows' selection away (or, with the list open, moves it to the first
    // item the text begins): the selection goes back to the item the box stands for, the text and the caret kept.
    void KeepSelectionOnChosenItem();
    // The open list marks no item, for a text that stands for none ("31" in April): the box goes on standing for
    // the item chosen before, and its text and caret stay.
    void MarkNoListItem();

    HWND Handle() const { return box_; }
    bool Editable() const { return editable_; }
    const std::u16string& OutsideTheList() const { return outsideTheList_; }

private:
    HWND List() const;      // the box's list, none where Windows gives none
    bool HasFocus() const;  // the box or its text field
    // ReplaceItems where the items begin with those the box holds, or the box's begin with them.
    void ChangeItemsAtTheEnd(const std::vector<std::u16string>& items);

    HWND box_;
    bool editable_;
    // The box's items as ReplaceItems put them in, the only way its list is filled: the form reads and searches its
    // lists several times per click, and under Wine each message to a subclassed box costs tens of microseconds,
    // so reading a list from the box, two messages an item, made a click for 2099 three times one for 1901.
    std::vector<std::u16string> items_;
    std::u16string outsideTheList_;
    // The item an editable box stands for. Windows drops the box's selection as the user types, but the form goes
    // on from the item chosen before where the text names none, as it does over any toolkit's box.
    int chosen_ = -1;
};

}  // namespace converter_dialog
