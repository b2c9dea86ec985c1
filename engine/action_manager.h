// Runs every node's actions, one step per frame, in the order they were started.
#pragma once

#include "engine/action.h"

#include <cstddef>
#include <vector>

namespace engine {

class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action. It counts as running from now, and first steps in the next update
    // (an update already under way does not reach it); it then starts and advances a whole frame.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);  // also those not yet stepped
    void removeActionByTag(int tag, const Node* target);  // the first started
    void removeAllActionsByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Every running action over all targets, those not yet stepped included.
    std::size_t getNumberOfRunningActions() const;
    bool isTargetMoving(const Node* target) const;

    // Steps every action whose target is running and not paused; ended ones are dropped in
    // the step in which they end. Callbacks may start and stop any action, the stepping one
    // included, and remove or release the target.
    void update(float dt);
    bool isStepping() const { return stepping_; }

private:
    // One state rather than two flags, so the frame's loop tests each entry once.
    enum class State : unsigned char { Waiting, Running, Dead };
    struct Entry {
        RefPtr<Action> action;
        Node* target = nullptr;  // never null
        State state = State::Waiting;
        bool dead() const { return state == State::Dead; }
    };
    template <class F>
    void removeWhere(F&& match, bool firstOnly);
    void compact();

    std::vector<Entry> entries_;
    std::size_t unstarted_ = 0;  // live entries that have not started yet
    bool stepping_ = false;
    bool dirty_ = false;
};

}  // namespace engine
