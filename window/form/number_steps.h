// How a step by key or wheel reads a number box that shows a number outside its list.
#pragma once

#include <optional>
#include <string_view>

#include "converter_form.h"

namespace converter_form {

// A typed number, however long, with an optional sign: its value, held at a bound far past every list
// ("99999999999999999999" stands past 2100); none for any other text.
std::optional<long long> ReadStepNumber(std::u16string_view text);

// The item of a list of numbers nearest to a number outside it in a step's direction: the smallest item above it
// going down the list, the largest below it going up; -1 for none.
int NearestNumberItem(const FormBox& box, long long number, bool down);

}  // namespace converter_form
