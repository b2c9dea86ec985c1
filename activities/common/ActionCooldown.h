// ActionCooldown: a time lock made of actions. While the chosen node runs any action the
// guarded thing is refused; an accepted one runs a delay on the node, which starts the lock.
#pragma once

namespace engine {
class Node;
}

// True when the node was idle: the delay of `seconds` now runs on it and the caller goes on.
// False while it still runs an action of any kind (a delay or another screen's action alike).
bool ActionCooldown(engine::Node* node, float seconds);
