// The count of rewarded videos a lock key stores: each reward adds one.
#pragma once

namespace kit {

// The stored count after one more watched video. It never wraps past the largest int, and a
// negative count (only a hand-edited settings file holds one) becomes 1, so that a reward
// always leaves the item open for good.
int oneMoreRewardedVideo(int count);

}  // namespace kit
