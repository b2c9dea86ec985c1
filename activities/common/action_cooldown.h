// ActionCooldown: a time lock made of actions. A delay runs on a chosen node (mostly the
// background sprite) and the guarded act is refused while that node runs any action.
#pragma once

#include "engine/action_interval.h"
#include "engine/node.h"

namespace kit {

// True while the guarded act must be refused: `clock` runs an action.
inline bool coolingDown(const engine::Node* clock) { return clock->getNumberOfRunningActions() != 0; }

// After an accepted act: `clock` runs a plain delay of `seconds`.
inline void startCooldown(engine::Node* clock, float seconds) { clock->runAction(engine::DelayTime::create(seconds)); }

}  // namespace kit
