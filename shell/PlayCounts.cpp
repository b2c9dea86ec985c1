/*
 * Keeps play counts in UserDefault under one key per activity and mirrors them in LevelValue.
 */
#include "shell/PlayCounts.h"

#include "app/GameGlobals.h"
#include "engine/storage.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

// A negative LevelCount gives 0, so nothing is loaded or counted.
int lastActivity() { return std::clamp(LevelCount, 0, static_cast<int>(std::size(LevelValue)) - 1); }

}  // namespace

std::string playCountKey(int activity) { return "LevelPlay" + std::to_string(activity); }

void loadPlayCounts() {
    auto* store = engine::UserDefault::getInstance();
    for (int n = 1; n <= lastActivity(); ++n) LevelValue[n] = store->getIntegerForKey(playCountKey(n));
}

void countPlay(int activity) {
    if (activity < 1 || activity > lastActivity()) return;
    auto* store = engine::UserDefault::getInstance();
    const std::string key = playCountKey(activity);
    // Adds to the stored count, not the mirror, so it works even before loadPlayCounts has run.
    const int stored = store->getIntegerForKey(key);
    if (stored < INT_MAX) store->setIntegerForKey(key, stored + 1);
    LevelValue[activity] = store->getIntegerForKey(key);
}
