// Timers keyed by name on a node: one-shots, repeating and every-frame callbacks, in whole frames.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The first run comes after delay, then repeat more runs, one interval apart (repeat
    // kRepeatForever: for ever; interval 0: every frame). A key names one timer per target:
    // scheduling it again only changes the interval (a pending first run keeps its due time).
    // A timer starts counting at the next update; one made while the frame's actions step
    // (startsAfterThisFrame) was made at the frame's end time and skips this frame's update.
    // A null target never pauses.
    void schedule(Callback cb, Node* target, const std::string& key, float interval, unsigned repeat,
                  float delay, bool startsAfterThisFrame = false);
    void scheduleOnce(Callback cb, Node* target, const std::string& key, float delay);
    void unschedule(const std::string& key, const Node* target);  // unknown key: nothing happens
    bool isScheduled(const std::string& key, const Node* target) const;
    void unscheduleAllForTarget(const Node* target);
    std::size_t timerCount() const;

    // Fires the timers that fall due, in the order they were scheduled. The callback gets the
    // time since its previous run. Timers of paused or not running targets gather no time.
    void update(float dt);

private:
    struct Timer;
    Timer* find(const std::string& key, const Node* target) const;
    void compact();

    // Held by pointer so a timer stays put while its own callback adds timers.
    std::vector<std::unique_ptr<Timer>> timers_;
    bool updating_ = false;
};

}  // namespace engine
