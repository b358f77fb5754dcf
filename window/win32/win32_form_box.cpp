#include "win32_form_box.h"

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

void Win32FormBox::ShowText(std::u16string_view text) {
    if (editable_) {
        SetWindowTextW(box_, Wide(text).c_str());
        return;
    }
    const int index = FindItem(text);
    outsideTheList_ = index < 0 ? std::u16string(text) : std::u16string();
    SendMessageW(box_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    InvalidateRect(box_, nullptr, TRUE);
}

int Win32FormBox::ItemCount() const {
    return static_cast<int>(SendMessageW(box_, CB_GETCOUNT, 0, 0));
}

std::u16string Win32FormBox::ItemText(int index) const {
    const auto length = SendMessageW(box_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(box_, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return Utf16(text);
}

int Win32FormBox::FindItem(std::u16string_view text) const {
    // The box's own search (CB_FINDSTRINGEXACT) compares as the system's locale does, without regard to case; the
    // form wants the item whose text is this one, unit for unit.
    const int count = ItemCount();
    for (int i = 0; i < count; ++i) {
        if (ItemText(i) == text) return i;
    }
    return -1;
}

int Win32FormBox::CurrentIndex() const {
    return editable_ ? chosen_ : static_cast<int>(SendMessageW(box_, CB_GETCURSEL, 0, 0));
}

void Win32FormBox::SelectItem(int index) {
    outsideTheList_.clear();
    SendMessageW(box_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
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

void Win32FormBox::MarkCurrentItem(int index) {
    if (!editable_) return SelectItem(index);
    // Selecting an item writes its text into the box: the text shown and the caret are put back.
    const std::wstring shown = WindowText(box_);
    DWORD selectionStart = 0, selectionEnd = 0;
    SendMessageW(box_, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&selectionStart),
                 reinterpret_cast<LPARAM>(&selectionEnd));
    SelectItem(index);
    if (WindowText(box_) != shown) SetWindowTextW(box_, shown.c_str());
    SendMessageW(box_, CB_SETEDITSEL, 0, MAKELPARAM(selectionStart, selectionEnd));
}

void Win32FormBox::ReplaceItems(const std::vector<std::u16string>& items) {
    SendMessageW(box_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(box_, CB_RESETCONTENT, 0, 0);
    SendMessageW(box_, CB_INITSTORAGE, items.size(), items.size() * 8);
    for (const auto& item : items) {
        SendMessageW(box_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
    }
    SendMessageW(box_, WM_SETREDRAW, TRUE, 0);
    outsideTheList_.clear();
    chosen_ = -1;
    InvalidateRect(box_, nullptr, TRUE);
}

}  // namespace converter_dialog
