// Actions made of actions: one after another, side by side, and repeated.
#pragma once

#include "engine/action.h"
#include "engine/node.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {

// A list of actions, made from a vector, a braced list or the actions themselves. Null
// entries (a failed create) are passed over.
template <class Self>
class ActionGroup : public FiniteTimeAction {
public:
    static Self* create(const std::vector<FiniteTimeAction*>& actions) { return makeAutoreleased<Self>(actions); }
    static Self* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }
    template <class... A>
        requires(std::convertible_to<A, FiniteTimeAction*> && ...)
    static Self* create(A... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }

    explicit ActionGroup(const std::vector<FiniteTimeAction*>& actions) : FiniteTimeAction(0.f) {
        for (FiniteTimeAction* a : actions)
            if (a) actions_.emplace_back(a);
    }
    double leftover() const override { return leftover_; }

protected:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    double leftover_ = 0.0;
};

// Runs its actions one after another. The time left over when one ends goes to the next in the
// same step, so instant actions run as soon as they are reached and chains never drift.
class Sequence final : public ActionGroup<Sequence> {
public:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool step(double dt) override;
    bool isDone() const override { return stepped_ && !now_; }
    bool movesTarget() const override;

private:
    void moveTo(std::size_t index);

    std::size_t current_ = 0;
    // The action at current_, null past the last: every step reads it without reaching into
    // the list's storage, one memory access fewer on the frame's longest chain.
    FiniteTimeAction* now_ = nullptr;
    bool currentStarted_ = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn final : public ActionGroup<Spawn> {
public:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool step(double dt) override;
    bool isDone() const override { return stepped_ && running_ == 0; }
    bool movesTarget() const override;

private:
    std::size_t running_ = 0;
};

// Runs its action a number of times, counted one pass at a time (kRepeatForever never ends).
// A pass starts in the step where the previous one ends, so instant actions at the seam of two
// passes happen in one frame; passes that take no time run one per step.
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    // Final, so that the passes' loop tests its end with a plain call.
    bool step(double dt) final;
    bool isDone() const final;
    double leftover() const override { return leftover_; }
    bool movesTarget() const override { return action_->movesTarget(); }
    std::uint64_t passesDone() const { return passes_; }

private:
    bool passesLeft() const { return times_ == kRepeatForever || passes_ < times_; }

    RefPtr<FiniteTimeAction> action_;
    unsigned times_;
    bool passStarted_ = false;  // beside the count, so a step's reads share one cache line
    std::uint64_t passes_ = 0;
    double leftover_ = 0.0;
};

class RepeatForever final : public Repeat {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    explicit RepeatForever(FiniteTimeAction* action) : Repeat(action, kRepeatForever) {}
};

}  // namespace engine
