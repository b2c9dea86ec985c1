/*
 * Keeps no timer of its own: the lock is the node's running-action count, which the delay raises.
 */
#include "activities/common/action_cooldown.h"

#include "engine/action_interval.h"
#include "engine/node.h"

namespace kit {

bool ActionCooldown(engine::Node* node, float seconds) {
    if (!node || node->getNumberOfRunningActions() != 0) return false;
    node->runAction(engine::DelayTime::create(seconds));
    return true;
}

}  // namespace kit
