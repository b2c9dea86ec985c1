// Entries are only marked while actions step and swept afterwards, so callbacks can change
// the list freely; new entries go at the end and wait for the next update.
#include "engine/action_manager.h"

#include "engine/frame_time.h"

#include <algorithm>

namespace engine {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    action->setTarget(target);
    entries_.push_back({RefPtr<Action>(action), target});
    ++unstarted_;
}

template <class F>
void ActionManager::removeWhere(F&& match, bool firstOnly) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.dead() || !match(e)) continue;
        if (e.state == State::Waiting) --unstarted_;
        e.state = State::Dead;
        dirty_ = true;
        // stop() may run code that adds entries, so nothing of e is touched after it.
        RefPtr<Action> a = e.action;
        a->stop();
        if (firstOnly) break;
    }
    compact();
}

void ActionManager::removeAction(Action* action) {
    removeWhere([action](const Entry& e) { return e.action.get() == action; }, true);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    removeWhere([target](const Entry& e) { return e.target == target; }, false);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    removeWhere([=](const Entry& e) { return e.target == target && e.action->getTag() == tag; }, true);
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    removeWhere([=](const Entry& e) { return e.target == target && e.action->getTag() == tag; }, false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (!e.dead() && e.target == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [target](const Entry& e) { return !e.dead() && e.target == target; });
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead(); });
}

bool ActionManager::isTargetMoving(const Node* target) const {
    return std::any_of(entries_.begin(), entries_.end(), [target](const Entry& e) {
        return !e.dead() && e.target == target && e.action->movesTarget();
    });
}

void ActionManager::compact() {
    if (stepping_ || !dirty_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.dead(); });
    dirty_ = false;
}

void ActionManager::update(float dt) {
    stepping_ = true;
    // Callbacks may grow the vector: entries are reached by index, and those added now wait.
    const std::size_t count = entries_.size();
    // Everything starting this frame takes its start values before any action steps, so
    // position actions started together compose from one common start. Most frames start
    // nothing, and then the pass is skipped.
    for (std::size_t i = 0; i < count && unstarted_ > 0; ++i) {
        Entry& e = entries_[i];
        if (e.state != State::Waiting || !timeFlowsFor(*e.target)) continue;
        e.state = State::Running;
        --unstarted_;
        e.action->startWithTarget(e.target);
    }
    const double step = dt;
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].state != State::Running || !timeFlowsFor(*entries_[i].target)) continue;
        // A callback may release the target, so it is held; the action needs no hold, as its
        // entry keeps it until the sweep after this loop, wherever the vector moves it.
        RefPtr<Node> target(entries_[i].target);
        Action* action = entries_[i].action.get();
        if (action->step(step) && !entries_[i].dead()) {
            entries_[i].state = State::Dead;
            dirty_ = true;
            action->stop();
        }
    }
    stepping_ = false;
    compact();
}

}  // namespace engine
