// Timers count the time their target spends running and fall due within a microsecond of
// their due time; a repeating timer's next due time is one interval after the last one, so
// nothing drifts however long it runs.
#include "engine/scheduler.h"

#include "engine/frame_time.h"

#include <algorithm>

namespace engine {

struct Scheduler::Timer {
    Node* target = nullptr;
    std::string key;
    Callback callback;
    double interval = 0.0;
    unsigned runsLeft = 0;  // after the next one
    double elapsed = 0.0;
    double due = 0.0;
    double lastDue = 0.0;
    double lastRun = 0.0;
    bool hasRun = false;
    bool skipUpdate = false;
    bool dead = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::find(const std::string& key, const Node* target) const {
    for (const auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(Callback cb, Node* target, const std::string& key, float interval, unsigned repeat,
                         float delay, bool startsAfterThisFrame) {
    if (!cb) return;
    if (Timer* t = find(key, target)) {
        t->interval = interval;
        if (t->hasRun) t->due = t->lastDue + t->interval;
        return;
    }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->key = key;
    t->callback = std::move(cb);
    t->interval = interval;
    t->runsLeft = repeat;
    t->due = delay;
    t->skipUpdate = startsAfterThisFrame;
    timers_.push_back(std::move(t));
}

void Scheduler::scheduleOnce(Callback cb, Node* target, const std::string& key, float delay) {
    schedule(std::move(cb), target, key, 0.f, 0, delay);
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    if (Timer* t = find(key, target)) t->dead = true;
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const { return find(key, target); }

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->dead = true;
    compact();
}

std::size_t Scheduler::timerCount() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; });
}

void Scheduler::compact() {
    if (!updating_) std::erase_if(timers_, [](const auto& t) { return t->dead; });
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Timers added by callbacks wait for the next update.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer* t = timers_[i].get();
        if (t->dead) continue;
        if (t->skipUpdate) {
            t->skipUpdate = false;
            continue;
        }
        if (!timeFlowsFor(t->target)) continue;
        t->elapsed += dt;
        if (!reaches(t->elapsed, t->due)) continue;

        const float sinceLast = static_cast<float>(t->elapsed - t->lastRun);
        t->lastRun = t->elapsed;
        t->lastDue = t->due;
        t->hasRun = true;
        // The last run is taken off before it is made, so that the callback may schedule its
        // own key afresh.
        if (t->runsLeft == 0) t->dead = true;
        else if (t->runsLeft != kRepeatForever) --t->runsLeft;
        t->due += t->interval;

        RefPtr<Node> keep(t->target);
        t->callback(sinceLast);
    }
    updating_ = false;
    compact();
}

}  // namespace engine
