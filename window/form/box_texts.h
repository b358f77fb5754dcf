// What a box's text means, by the kind of box the design says it is (window_design::BoxKind), and how the form
// writes each kind. A number is read as the engine reads a typed one (lunar_calendar::ReadTypedNumber), and as a
// date's field, without a sign (ReadDateField), wherever it stands for a date: the item a box stands for, the tips,
// the conversion (ReadSolarDate) and the month of the day list; only a year's sign counts, for a month's days and
// for a step from outside the list. A lunar month is named by its last character everywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "converter_form.h"

namespace converter_form {

// A number box's text: the number in plain digits.
std::u16string NumberText(long long value);
// A day as the solar day box shows a converted date's: two digits ("05").
std::u16string TwoDigitText(int value);

// A lunar month box: its last character names the month ("十二" is 二), and "闰" before it a leap month.
struct ShownLunarMonth {
    int month;  // 1-12
    bool leap;
};
std::optional<ShownLunarMonth> ReadLunarMonth(std::u16string_view text);
std::u16string LunarMonthText(int month, bool leap);  // "闰九"

// A lunar day box: the day's name ("初一" is 1).
std::optional<int> ReadLunarDay(std::u16string_view text);
std::u16string LunarDayText(int day);

// The item's text a box's text stands for: a number box's number in plain digits ("05" is item "5"), a lunar
// month's name also for a leap month ("闰九" and "十二" are "九" and "二"), a day name itself; empty for none.
std::u16string ItemTextStoodFor(window_design::BoxKind kind, std::u16string_view text);
// The index of that item in the box's list; -1 for none.
int ItemStoodFor(const FormBox& box, window_design::BoxKind kind, std::u16string_view text);

// The item of a list of numbers nearest to a number outside it in a step's direction: the smallest item above it
// going down the list, the largest below it going up; -1 for none.
int NearestNumberItem(const FormBox& box, long long number, bool down);

}  // namespace converter_form
