// What the click measurements share: the median of a case's presses.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace click_medians {

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each run prepared by its number before its press; one press unmeasured first, as the first press of a case fills
// caches.
inline double MedianOf(int runs, const std::function<void(int run)>& prepare, const std::function<double()>& press) {
    std::vector<double> times;
    prepare(runs);
    press();
    for (int run = 0; run < runs; ++run) {
        prepare(run);
        times.push_back(press());
    }
    return Median(times);
}

}  // namespace click_medians
