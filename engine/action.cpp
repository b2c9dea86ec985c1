// Elapsed time is kept in double and compared within the frame tolerance.
#include "engine/action.h"

namespace engine {

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    stepped_ = false;
}

bool FiniteTimeAction::isDone() const { return stepped_ && reaches(elapsed_, duration_); }

// Out of line: visible to the action manager, the compiler would guess every step to be this
// one and test for it before each call.
bool ActionInterval::step(double dt) { return stepTween(*this, dt); }

bool ActionInstant::step(double dt) {
    const bool first = !stepped_;
    stepped_ = true;
    elapsed_ += dt;
    if (first) execute();
    return isDone();
}

}  // namespace engine
