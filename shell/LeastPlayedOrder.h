// The order in which activity lists show their icons: least played first.
#pragma once

#include <span>
#include <vector>

// counts[i] is the play count of activity i + 1. The result lists the activity numbers by
// ascending count; equal counts keep ascending activity number. Any count is fine, negative
// or huge: the order is a stable sort by count.
std::vector<int> leastPlayedOrder(std::span<const int> counts);

// The same over LevelValue's entries 1..LevelCount.
std::vector<int> leastPlayedOrder();
