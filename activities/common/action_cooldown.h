// ActionCooldown: a time lock made of actions. While the chosen node runs any action the
// guarded thing is refused; an accepted one runs a delay on the node, which starts the lock.
#pragma once

namespace engine {
class Node;
}

namespace kit {

// True when the node was idle: the delay of `seconds` now runs on it and the caller goes on.
// False while it still runs an action of any kind (a delay or another of the screen's actions
// alike, which is how a paint sound and a button can share one node). A null node refuses.
bool ActionCooldown(engine::Node* node, float seconds);

}  // namespace kit
