// ParseLunarDate on any text: the fuzzer's bytes as UTF-16 code units, lone surrogates included. What it reads is
// one of the forms of the date it gives, and ToText writes a text that reads back as that date.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lunar_calendar/conversion.h"
#include "lunar_calendar/text.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// Every text that names the date, as the fuzzer reads the forms on its own: an optional 农历, the year, an optional
// 年, 闰 for a leap month, the month's name (or 一, 十一 or 十二 for 正, 冬 and 腊), 月, and the day's name (or
// 二十一 to 二十九 for 廿一 to 廿九).
std::vector<std::u16string> FormsOf(const lunar_calendar::LunarDate& date) {
    static constexpr std::u16string_view Months[] = {u"正", u"二", u"三", u"四", u"五", u"六",
                                                     u"七", u"八", u"九", u"十", u"冬", u"腊"};
    static constexpr std::u16string_view MonthNumbers[] = {u"一", u"", u"", u"", u"",     u"",
                                                           u"",   u"", u"", u"", u"十一", u"十二"};
    static constexpr std::u16string_view Units = u"一二三四五六七八九十";
    std::vector<std::u16string> months{std::u16string(Months[date.month - 1])};
    if (!MonthNumbers[date.month - 1].empty()) months.emplace_back(MonthNumbers[date.month - 1]);
    std::vector<std::u16string> days;
    const int tens = (date.day - 1) / 10, unit = (date.day - 1) % 10;
    const std::u16string unitName(1, Units[static_cast<std::size_t>(unit)]);
    if (tens == 0) days.push_back(u"初" + unitName);
    if (tens == 1) days.push_back(unit == 9 ? u"二十" : u"十" + unitName);
    if (tens == 2) {
        if (unit == 9) {
            days.push_back(u"三十");
        } else {
            days.push_back(u"廿" + unitName);
            days.push_back(u"二十" + unitName);
        }
    }
    const std::string digits = std::to_string(date.year);
    std::vector<std::u16string> forms;
    for (const std::u16string_view prefix : {u"", u"农历"}) {
        for (const std::u16string_view yearSuffix : {u"", u"年"}) {
            for (const auto& month : months) {
                for (const auto& day : days) {
                    std::u16string form(prefix);
                    form.append(digits.begin(), digits.end());
                    form += yearSuffix;
                    if (date.leap) form += u"闰";
                    forms.push_back(form + month + u"月" + day);
                }
            }
        }
    }
    return forms;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);

    const auto date = lunar_calendar::ParseLunarDate(text);
    if (!date) return 0;
    Require(date->month >= 1 && date->month <= 12 && date->day >= 1 && date->day <= 30);
    bool isAForm = false;
    for (const auto& form : FormsOf(*date)) isAForm = isAForm || form == text;
    Require(isAForm);
    Require(lunar_calendar::ParseLunarDate(lunar_calendar::ToText(*date)) == date);
    return 0;
}
