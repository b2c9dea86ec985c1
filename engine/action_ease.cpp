// The inner tween is driven through update(t) only; its own clock is not used.
#include "engine/action_ease.h"

namespace engine {

ActionEase::ActionEase(ActionInterval* inner, float param)
    : ActionInterval(inner->getDuration()), inner_(inner), param_(param) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

}  // namespace engine
