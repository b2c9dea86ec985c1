// The base of every action: a tagged step function driven frame by frame on one target node.
#pragma once

#include "engine/frame_time.h"
#include "engine/ref.h"

#include <algorithm>
#include <new>
#include <utility>

namespace engine {

class Node;

// Actions are built whole by their constructors; create() hands them out autoreleased.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* obj = new (std::nothrow) T(std::forward<Args>(args)...);
    if (obj) obj->autorelease();
    return obj;
}

class Action : public Ref {
public:
    // Called on the action's first step, not when it is run: start values are taken then.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Unbinds the action; a composite stops stepping its children once its target is gone.
    virtual void stop() { target_ = nullptr; }
    // Advances by dt seconds; the first step advances a whole frame. Answers what isDone()
    // answers right after it, so whoever drives the step needs no second virtual call per frame.
    virtual bool step(double dt) = 0;
    virtual bool isDone() const = 0;
    // Whether a position action (move, jump) is what this action is running now.
    virtual bool movesTarget() const { return false; }

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    // The tag first: it fills the space after the reference count, so every action is 8 bytes
    // smaller and more of a frame's actions share cache lines.
    int tag_ = -1;
    Node* target_ = nullptr;
};

// An action with a known length. Time stepped past its end is its leftover, which a sequence
// or repeat hands on to what comes next, so long chains never drift.
class FiniteTimeAction : public Action {
public:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    float getDuration() const { return duration_; }
    // Valid once done: elapsed time beyond the end (may be a hair below zero within tolerance).
    virtual double leftover() const { return elapsed_ - duration_; }

protected:
    float duration_ = 0.f;
    bool stepped_ = false;
    // The clock of a tween or an instant; lists and repeats leave it at zero, as their time is
    // their children's.
    double elapsed_ = 0.0;
};

// A tween over its duration: each step maps elapsed time to t in 0..1 and calls update(t);
// the step that reaches the end calls update(1) exactly. A zero length ends on the first step.
class ActionInterval : public FiniteTimeAction {
public:
    using FiniteTimeAction::FiniteTimeAction;
    bool step(double dt) override;
    bool isDone() const final { return FiniteTimeAction::isDone(); }
    virtual void update(float t) = 0;

protected:
    // One step: the clock advances, then update(t) with t exactly 1 on the step that reaches
    // the end; answers whether this step ended the tween (a tween's update never restarts it,
    // so the answer holds after it). A template so that a final tween calls its own update()
    // directly.
    template <class Tween>
    static bool stepTween(Tween& tween, double dt) {
        ActionInterval& self = tween;
        self.stepped_ = true;
        self.elapsed_ += dt;
        const bool done = reaches(self.elapsed_, self.duration_);
        // Short of the end, elapsed time is below the duration; a leftover handed on may put it
        // a hair below zero.
        tween.update(done ? 1.f : static_cast<float>(std::max(self.elapsed_ / self.duration_, 0.0)));
        return done;
    }
};

// Happens once, on its first step, and takes no time.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant() : FiniteTimeAction(0.f) {}
    bool step(double dt) final;
    bool isDone() const final { return FiniteTimeAction::isDone(); }

protected:
    virtual void execute() = 0;
};

}  // namespace engine
