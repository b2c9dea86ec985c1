/*
 * Sorts the activity numbers themselves and looks their counts up on comparison.
 */
#include "shell/LeastPlayedOrder.h"

#include "app/GameGlobals.h"

#include <algorithm>
#include <iterator>
#include <numeric>

std::vector<int> leastPlayedOrder(std::span<const int> counts) {
    std::vector<int> order(counts.size());
    std::iota(order.begin(), order.end(), 1);
    // Counts 3, 0, 3 turn the list 1, 2, 3 into 2, 1, 3.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return counts[static_cast<std::size_t>(a - 1)] < counts[static_cast<std::size_t>(b - 1)]; });
    return order;
}

std::vector<int> leastPlayedOrder() {
    // Bounded by the array, minus one because entry 0 is skipped.
    const int n = std::clamp(LevelCount, 0, static_cast<int>(std::size(LevelValue)) - 1);
    return leastPlayedOrder(std::span<const int>(LevelValue + 1, static_cast<std::size_t>(n)));
}
