// Node's actions and timers, kept by the director's action manager and scheduler.
#include "engine/action_manager.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scheduler.h"

namespace engine {

namespace {

ActionManager* actions() { return Director::getInstance()->getActionManager(); }
Scheduler* timers() { return Director::getInstance()->getScheduler(); }

}  // namespace

Action* Node::runAction(Action* action) {
    actions()->addAction(action, this);
    return action;
}

void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actions()->removeAction(action); }

void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actions()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const { return actions()->getNumberOfRunningActionsInTarget(this); }

bool Node::isMoving() const { return actions()->isTargetMoving(this); }

void Node::schedule(const TimerCallback& cb, const std::string& key) { schedule(cb, key, 0.f); }

// The first run of a repeating timer comes one interval after it is scheduled.
void Node::schedule(const TimerCallback& cb, const std::string& key, float interval) {
    schedule(cb, key, interval, kRepeatForever, interval);
}

void Node::schedule(const TimerCallback& cb, const std::string& key, float interval, unsigned repeat, float delay) {
    // A timer set from an action's callback is set at the end of the frame's time.
    timers()->schedule(cb, this, key, interval, repeat, delay, actions()->isStepping());
}

void Node::scheduleOnce(const TimerCallback& cb, const std::string& key, float delay) {
    schedule(cb, key, 0.f, 0, delay);
}

void Node::unschedule(const std::string& key) { timers()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return timers()->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { timers()->unscheduleAllForTarget(this); }

}  // namespace engine
