#include "win32_form_box.h"

#include <algorithm>

#include "windows_text.h"

namespace converter_dialog {

using windows_text::Utf16;
using windows_text::Wide;
using windows_text::WindowText;

std::u16string Win32FormBox::ShownText() const {
    if (editable_) return Utf16(WindowText(box_));
    const int index = CurrentIndex();
    return index < 0 ? outsideTheList_ : ItemText(index);
}

// A box that shows the text already is left alone: written again, it would be drawn again, and a click writes what
// most boxes show already.
void Win32FormBox::ShowText(std::u16string_view text) {
    if (editable_) {
        const std::wstring wide = Wide(text);
        if (WindowText(box_) != wide) SetWindowTextW(box_, wide.c_str());
        return;
    }
    const int index = FindItem(text);
    std::u16string outside = index < 0 ? std::u16string(text) : std::u16string();
    if (index == SendMessageW(box_, CB_GETCURSEL, 0, 0) && outside == outsideTheList_) return;
    // The box's own selection draws its field anew; a text outside the list, which the box does not know of, is
    // drawn where the whole box is.
    const bool outsideShown = !outside.empty() || !outsideTheList_.empty();
    outsideTheList_ = std::move(outside);
    SendMessageW(box_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (outsideShown) InvalidateRect(box_, nullptr, TRUE);
}

bool Win32FormBox::HasFocus() const {
    const HWND focused = GetFocus();
    return focused && (focused == box_ || IsChild(box_, focused));
}

HWND Win32FormBox::List() const {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    return GetComboBoxInfo(box_, &info) ? info.hwndList : nullptr;
}

int Win32FormBox::ItemCount() const {
    return static_cast<int>(items_.size());
}

std::u16string Win32FormBox::ItemText(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return {};
    return items_[static_cast<std::size_t>(index)];
}

int Win32FormBox::FindItem(std::u16string_view text) const {
    // The item equal to the text unit for unit, as the form wants it (the box's own CB_FINDSTRINGEXACT compares as
    // the system's locale does, without regard to case), searched in the copy: no message to the box.
    const auto found = std::find(items_.begin(), items_.end(), text);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

int Win32FormBox::CurrentIndex() const {
    return editable_ ? chosen_ : static_cast<int>(SendMessageW(box_, CB_GETCURSEL, 0, 0));
}

void Win32FormBox::SelectItem(int index) {
    // A box that shows the item already is not drawn again (the months of a lunar-to-solar click). A focused
    // editable box is selected again all the same: Windows selects its whole text as it does.
    const bool shownAlready = outsideTheList_.empty() && index >= 0 &&
                              SendMessageW(box_, CB_GETCURSEL, 0, 0) == index &&
                              (!editable_ || (!HasFocus() && Utf16(WindowText(box_)) == ItemText(index)));
    outsideTheList_.clear();
    if (!shownAlready) SendMessageW(box_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    chosen_ = index >= 0 && index < ItemCount() ? index : -1;
}

void Win32FormBox::TakeListChoice() {
    if (!editable_) return;  // a choice-only box's selection is its choice
    const int selected = static_cast<int>(SendMessageW(box_, CB_GETCURSEL, 0, 0));
    if (selected >= 0) chosen_ = selected;
}

void Win32FormBox::KeepSelectionOnChosenItem() {
    if (!editable_ || chosen_ < 0) return;
    if (SendMessageW(box_, CB_GETCURSEL, 0, 0) != chosen_) MarkCurrentItem(chosen_);
}

void Win32FormBox::MarkNoListItem() {
    // The list's own selection: the box's (CB_SETCURSEL) would empty an editable box's text.
    if (const HWND list = List()) SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void Win32FormBox::MarkCurrentItem(int index) {
    if (!editable_) return SelectItem(index);
    // The box's own selection (CB_SETCURSEL) writes the item's text into the box, to be put back and drawn twice: the
    // list's is set instead, as the box sets it (the item selected, and at the top of the list), the text and the
    // caret untouched.
    const HWND list = List();
    if (!list) return;
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (index >= 0) SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    chosen_ = index >= 0 && index < ItemCount() ? index : -1;
}

void Win32FormBox::ReplaceItems(const std::vector<std::u16string>& items) {
    // The day list refilled at every conversion mostly holds the days already, or those of a month a day or two
    // shorter or longer: only the days at its end come or go.
    const std::size_t shared = std::min(items.size(), items_.size());
    if (!items_.empty() &&
        std::equal(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(shared), items_.begin())) {
        ChangeItemsAtTheEnd(items);
    } else {
        SendMessageW(box_, WM_SETREDRAW, FALSE, 0);
        SendMessageW(box_, CB_RESETCONTENT, 0, 0);
        items_.clear();
        SendMessageW(box_, CB_INITSTORAGE, items.size(), items.size() * 8);
        for (const auto& item : items) {
            const auto added = SendMessageW(box_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
            if (added == CB_ERR || added == CB_ERRSPACE) break;  // the copy holds what the box holds
            items_.push_back(item);
        }
        SendMessageW(box_, WM_SETREDRAW, TRUE, 0);
        outsideTheList_.clear();
        InvalidateRect(box_, nullptr, TRUE);
    }
    chosen_ = -1;
}

void Win32FormBox::ChangeItemsAtTheEnd(const std::vector<std::u16string>& items) {
    while (items_.size() > items.size()) {
        SendMessageW(box_, CB_DELETESTRING, items_.size() - 1, 0);
        items_.pop_back();
    }
    for (std::size_t i = items_.size(); i < items.size(); ++i) {
        const auto added = SendMessageW(box_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(items[i]).c_str()));
        if (added == CB_ERR || added == CB_ERRSPACE) break;
        items_.push_back(items[i]);
    }
    // As a list filled anew: no item current and its top in view. An editable box keeps its text, which the form
    // writes next; a choice-only box draws its field empty.
    const bool outsideShown = !outsideTheList_.empty();
    outsideTheList_.clear();
    const HWND list = List();
    if (editable_ && list) {
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    } else {
        SendMessageW(box_, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    }
    if (list) SendMessageW(list, LB_SETTOPINDEX, 0, 0);
    if (outsideShown) InvalidateRect(box_, nullptr, TRUE);
}

}  // namespace converter_dialog
