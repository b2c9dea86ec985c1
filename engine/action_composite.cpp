// Children start when they are reached and get the parent's step, or what is left of it.
#include "engine/action_composite.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Starts the child if it has not started and steps it by what is left of the step; when it
// ends, it is stopped and left becomes its leftover.
bool stepChild(FiniteTimeAction& child, Node* target, bool& started, double& left) {
    if (!started) {
        started = true;
        child.startWithTarget(target);
    }
    if (!child.step(left)) return false;
    left = child.leftover();
    child.stop();
    started = false;
    return true;
}

}  // namespace

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : ActionGroup(actions) {
    for (const auto& a : actions_) duration_ += a->getDuration();
}

void Sequence::moveTo(std::size_t index) {
    current_ = index;
    now_ = index < actions_.size() ? actions_[index].get() : nullptr;
}

// The first action starts with the sequence, so it takes its start values when the sequence does.
void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    moveTo(0);
    currentStarted_ = now_ != nullptr;
    if (now_) now_->startWithTarget(target);
}

void Sequence::stop() {
    if (currentStarted_ && now_) now_->stop();
    FiniteTimeAction::stop();
}

bool Sequence::step(double dt) {
    stepped_ = true;
    double left = dt;
    // A callback that stops this sequence unbinds it; nothing after it may run then.
    while (now_ && target_) {
        // The current action goes on, so the sequence does.
        if (!stepChild(*now_, target_, currentStarted_, left)) return false;
        moveTo(current_ + 1);
    }
    leftover_ = left;
    return isDone();
}

bool Sequence::movesTarget() const { return now_ && now_->movesTarget(); }

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : ActionGroup(actions) {
    for (const auto& a : actions_) duration_ = std::max(duration_, a->getDuration());
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (auto& a : actions_) a->startWithTarget(target);
    running_ = actions_.size();
}

void Spawn::stop() {
    for (auto& a : actions_)
        if (a->getTarget()) a->stop();
    FiniteTimeAction::stop();
}

bool Spawn::step(double dt) {
    stepped_ = true;
    // The spawn ends with its last child, so its leftover is the smallest of those ending now.
    double left = actions_.empty() ? dt : std::numeric_limits<double>::infinity();
    for (auto& a : actions_) {
        if (!target_) return isDone();
        if (!a->getTarget()) continue;  // ended in an earlier step
        if (!a->step(dt)) continue;
        left = std::min(left, a->leftover());
        a->stop();
        --running_;
    }
    leftover_ = left;
    return isDone();
}

bool Spawn::movesTarget() const {
    return std::any_of(actions_.begin(), actions_.end(),
                       [](const auto& a) { return a->getTarget() && a->movesTarget(); });
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return action ? makeAutoreleased<Repeat>(action, times) : nullptr;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(static_cast<float>(static_cast<double>(action->getDuration()) * times)),
      action_(action),
      times_(times) {}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    passes_ = 0;
    passStarted_ = times_ > 0;
    if (passStarted_) action_->startWithTarget(target);
}

void Repeat::stop() {
    if (passStarted_) action_->stop();
    FiniteTimeAction::stop();
}

bool Repeat::isDone() const { return stepped_ && !passesLeft(); }

bool Repeat::step(double dt) {
    stepped_ = true;
    double left = dt;
    while (passesLeft() && target_) {
        // The pass goes on, so the count is where it was.
        if (!stepChild(*action_, target_, passStarted_, left)) return false;
        ++passes_;
        if (action_->getDuration() <= 0.f) break;
    }
    leftover_ = left;
    return !passesLeft();
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return action ? makeAutoreleased<RepeatForever>(action) : nullptr;
}

}  // namespace engine
