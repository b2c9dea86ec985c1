// Elapsed time is kept in double and compared within the frame tolerance.
#include "engine/action.h"

#include "engine/frame_time.h"

#include <algorithm>

namespace engine {

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    stepped_ = false;
}

bool FiniteTimeAction::isDone() const { return stepped_ && reaches(elapsed_, duration_); }

bool ActionInterval::step(double dt) {
    stepped_ = true;
    elapsed_ += dt;
    if (isDone()) update(1.f);
    else update(static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0)));
    return isDone();
}

bool ActionInstant::step(double dt) {
    const bool first = !stepped_;
    stepped_ = true;
    elapsed_ += dt;
    if (first) execute();
    return isDone();
}

}  // namespace engine
