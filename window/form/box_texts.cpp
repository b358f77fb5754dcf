/*
 * Converts between box texts and the numbers or lunar names behind them. Looking up a list item
 * goes in two stages: the text is first reduced to the spelling the list uses, then searched for
 * in the box. Nothing here changes a box or keeps state.
 */
#include "box_texts.h"

#include "lunar_calendar.h"

namespace converter_form {

namespace lc = lunar_calendar;

std::u16string NumberText(long long value) {
    const std::string digits = std::to_string(value);
    // Digits and a minus sign are ASCII, so each char widens to one UTF-16 unit.
    return {digits.begin(), digits.end()};
}

std::u16string TwoDigitText(int value) {
    std::u16string text = NumberText(value);
    if (text.size() < 2) text.insert(0, 2 - text.size(), u'0');
    return text;
}

std::optional<ShownLunarMonth> ReadLunarMonth(std::u16string_view text) {
    // On empty text, size() - 1 would wrap around and substr would throw.
    if (text.empty()) return std::nullopt;
    const auto month = lc::LunarMonthNumber(text.substr(text.size() - 1));
    if (!month) return std::nullopt;
    // Only the two ends are read: "闰十二" gives 二 with leap set.
    return ShownLunarMonth{*month, text.starts_with(lc::LeapMarker)};
}

std::u16string LunarMonthText(int month, bool leap) {
    std::u16string text(leap ? lc::LeapMarker : std::u16string_view());
    return text += lc::LunarMonthName(month);
}

std::optional<int> ReadLunarDay(std::u16string_view text) {
    return lc::LunarDayNumber(text);
}

std::u16string LunarDayText(int day) {
    return std::u16string(lc::LunarDayName(day));
}

std::u16string ItemTextStoodFor(window_design::BoxKind kind, std::u16string_view text) {
    switch (kind) {
        case window_design::BoxKind::Number: {
            // A sign is no digit of a date's field: "+3" stands for no month.
            const auto value = lc::ReadDateField(text);
            return value ? NumberText(*value) : std::u16string();
        }
        case window_design::BoxKind::LunarMonth: {
            const auto shown = ReadLunarMonth(text);
            return shown ? std::u16string(lc::LunarMonthName(shown->month)) : std::u16string();
        }
        case window_design::BoxKind::LunarDayName:
            // Passed on unchecked; an unknown name fails only in the list search.
            return std::u16string(text);
    }
    return {};
}

int ItemStoodFor(const FormBox& box, window_design::BoxKind kind, std::u16string_view text) {
    const std::u16string item = ItemTextStoodFor(kind, text);
    return item.empty() ? -1 : box.FindItem(item);
}

int NearestNumberItem(const FormBox& box, long long number, bool down) {
    int nearest = -1;
    long long nearestValue = 0;
    for (int i = 0; i < box.ItemCount(); ++i) {
        const auto value = lc::ReadTypedNumber(box.ItemText(i));
        if (!value || (down ? *value <= number : *value >= number)) continue;
        // Strict comparison keeps the first of equal items. With items 1 to 31 and number 40,
        // going up ends at 31, going down finds none.
        if (nearest < 0 || (down ? *value < nearestValue : *value > nearestValue)) {
            nearest = i;
            nearestValue = *value;
        }
    }
    return nearest;
}

}  // namespace converter_form
