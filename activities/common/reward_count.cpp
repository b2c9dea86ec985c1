/*
 * Adds one to a stored count, limited at both ends.
 */
#include "activities/common/reward_count.h"

#include <climits>

namespace kit {

int oneMoreRewardedVideo(int count) {
    if (count < 0) return 1;
    // INT_MAX is tested before the addition because signed overflow is undefined.
    return count == INT_MAX ? INT_MAX : count + 1;
}

}  // namespace kit
