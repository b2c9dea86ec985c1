// The inner tween is driven through update(t) only; its own clock is not used.
#include "engine/action_ease.h"

namespace engine {

ActionEase::ActionEase(ActionInterval* inner, Easing curve, float param)
    : ActionInterval(inner->getDuration()), inner_(inner), curve_(curve), param_(param) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(ease(curve_, t, param_)); }

}  // namespace engine
