#include "number_steps.h"

#include <algorithm>

namespace converter_form {

std::optional<long long> ReadStepNumber(std::u16string_view text) {
    constexpr long long Bound = 1'000'000'000'000;
    const bool negative = !text.empty() && text.front() == u'-';
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = std::min(Bound, value * 10 + (c - u'0'));
    }
    return negative ? -value : value;
}

int NearestNumberItem(const FormBox& box, long long number, bool down) {
    int nearest = -1;
    long long nearestValue = 0;
    for (int i = 0; i < box.ItemCount(); ++i) {
        const auto value = ReadStepNumber(box.ItemText(i));
        if (!value || (down ? *value <= number : *value >= number)) continue;
        if (nearest < 0 || (down ? *value < nearestValue : *value > nearestValue)) {
            nearest = i;
            nearestValue = *value;
        }
    }
    return nearest;
}

}  // namespace converter_form
